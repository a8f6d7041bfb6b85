#pragma once
#include <locale.h>

#include <string_view>

namespace vd {

// How many screen columns a text takes on a terminal of a locale's character set: each
// character as wcwidth tells (a wide East Asian character 2, a combining mark 0), and a byte
// that starts no valid character, or a character the terminal cannot print, one column.
class TextColumns {
 public:
  // `localeName` as setlocale takes it; "" is the environment's (LC_ALL, LC_CTYPE, LANG). A
  // name the system does not know measures as the C locale does: one column per byte.
  explicit TextColumns(const char* localeName);
  ~TextColumns();
  TextColumns(const TextColumns&) = delete;
  TextColumns& operator=(const TextColumns&) = delete;

  int width(std::string_view text) const;
  // The longest start of `text` that takes at most `columns` columns. It never splits a
  // character, nor a UTF-8 sequence that the locale does not read, and it keeps the
  // zero-width marks that follow the last character it takes.
  std::string_view fit(std::string_view text, int columns) const;

 private:
  locale_t locale_;
};

// The measure of the environment's locale, made on first use.
const TextColumns& terminalColumns();

}  // namespace vd
