#include "ui/posix/text_columns.h"

#include <wchar.h>

#include <algorithm>

namespace vd {
namespace {

// Makes `locale` the calling thread's for the measure's lifetime, so that the process's own
// locale is never changed under the launcher's other threads.
class ThreadLocale {
 public:
  explicit ThreadLocale(locale_t locale) : previous_(uselocale(locale)) {}
  ~ThreadLocale() { uselocale(previous_); }
  ThreadLocale(const ThreadLocale&) = delete;
  ThreadLocale& operator=(const ThreadLocale&) = delete;

 private:
  locale_t previous_;
};

struct Character {
  size_t bytes;
  int columns;
};

// The character at the start of `text` in the thread's locale. A byte that starts no valid
// character is one column, and so is a character wcwidth calls unprintable: too wide is safe,
// too narrow lets the line wrap.
Character nextCharacter(std::string_view text) {
  mbstate_t state{};
  wchar_t wide = 0;
  size_t length = mbrtowc(&wide, text.data(), text.size(), &state);
  if (length == static_cast<size_t>(-1) || length == static_cast<size_t>(-2) || length == 0)
    return {1, 1};
  int columns = wcwidth(wide);
  return {length, columns < 0 ? 1 : columns};
}

bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the UTF-8 sequence a lead byte announces; 0 for a byte that leads none.
size_t utf8SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 0;
  if (lead >= 0xC0) return 2;
  return 0;
}

// Moves a cut that falls inside a UTF-8 sequence back to the sequence's start. Only a locale
// that does not read UTF-8 measures such a sequence byte by byte; the terminal may still show
// it as one character, which a cut would turn into a broken one.
size_t keepUtf8Whole(std::string_view text, size_t cut) {
  if (cut >= text.size() || !isContinuationByte(text[cut])) return cut;
  for (size_t lead = cut; lead > 0 && cut - lead < 3;) {
    --lead;
    auto byte = static_cast<unsigned char>(text[lead]);
    if (isContinuationByte(byte)) continue;
    return utf8SequenceLength(byte) > cut - lead ? lead : cut;
  }
  return cut;
}

}  // namespace

TextColumns::TextColumns(const char* localeName)
    : locale_(newlocale(LC_CTYPE_MASK, localeName, static_cast<locale_t>(0))) {
  if (!locale_) locale_ = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
}

TextColumns::~TextColumns() {
  if (locale_) freelocale(locale_);
}

int TextColumns::width(std::string_view text) const {
  ThreadLocale scope(locale_);
  int columns = 0;
  for (size_t at = 0; at < text.size();) {
    Character character = nextCharacter(text.substr(at));
    columns += character.columns;
    at += character.bytes;
  }
  return columns;
}

std::string_view TextColumns::fit(std::string_view text, int columns) const {
  ThreadLocale scope(locale_);
  int used = 0;
  size_t end = 0;
  while (end < text.size()) {
    Character character = nextCharacter(text.substr(end));
    if (used + character.columns > columns) break;
    used += character.columns;
    end += character.bytes;
  }
  return text.substr(0, keepUtf8Whole(text, end));
}

const TextColumns& terminalColumns() {
  static const TextColumns columns("");
  return columns;
}

}  // namespace vd
