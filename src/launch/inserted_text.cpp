#include "launch/inserted_text.h"

#include <iterator>
#include <vector>

#include "launch/argument_quoting.h"

namespace vd {
namespace {

// A sealed part is kMark kOpen ... kMark kClose. Inside it each byte of kSpecial is written as
// kMark and kFirstEscape + its index. No code is a delimiter, a quote or a parenthesis, and
// a path holds no NUL, so nothing the passes look for can appear in sealed text.
constexpr char kMark = '\0';
constexpr char kOpen = '\x01';
constexpr char kClose = '\x02';
constexpr char kFirstEscape = '\x03';
constexpr char kSpecial[] = {'\0', '%', '@', '#', '"'};
constexpr size_t kSpecialCount = std::size(kSpecial);

struct Part {
  bool inserted;
  std::string text;
};

// The text as plain parts and inserted parts, never two of a kind in a row and none empty.
// A mark that is not part of a seal is dropped and the byte after it kept.
std::vector<Part> partsOf(const std::string& text) {
  std::vector<Part> parts;
  bool inserted = false;
  auto add = [&](char c) {
    if (parts.empty() || parts.back().inserted != inserted) parts.push_back({inserted, {}});
    parts.back().text += c;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != kMark || i + 1 == text.size()) {
      add(text[i]);
      continue;
    }
    const char code = text[++i];
    const size_t special = static_cast<size_t>(static_cast<unsigned char>(code - kFirstEscape));
    if (code == kOpen)
      inserted = true;
    else if (code == kClose)
      inserted = false;
    else if (special < kSpecialCount)
      add(kSpecial[special]);
    else
      add(code);
  }
  return parts;
}

bool isCrtBlank(char c) { return c == ' ' || c == '\t'; }

bool holdsBlankOrQuote(const std::string& text) {
  for (char c : text)
    if (isCrtBlank(c) || c == '"') return true;
  return false;
}

// Whether a quote comes next once the backslashes in front of it are passed: those
// backslashes count together with the inserted part's trailing ones.
bool quoteFollows(const std::string& next) {
  size_t first = next.find_first_not_of('\\');
  return first != std::string::npos && next[first] == '"';
}

// Follows the C runtime's splitter (os::parseCrtCommandLine) over the command line as it is
// written, so that an inserted part is written for the state the splitter will be in.
class SplitterState {
 public:
  void feed(char c) {
    if (phase_ == Phase::kBeforeProgram) {
      if (isCrtBlank(c)) return;
      phase_ = Phase::kProgram;
    }
    if (phase_ == Phase::kProgram) {
      feedProgramName(c);
      return;
    }
    if (phase_ == Phase::kBetween) {
      if (isCrtBlank(c)) return;
      phase_ = Phase::kArgument;
      quoted_ = false;
      backslashes_ = 0;
    }
    feedArgument(c);
  }

  bool inProgramName() const {
    return phase_ == Phase::kBeforeProgram || phase_ == Phase::kProgram;
  }
  bool quoted() const { return quoted_ && !closingQuotePending_; }
  // A quote that ends quoting unless another quote follows it ("" is a literal quote).
  bool closingQuotePending() const { return closingQuotePending_; }

 private:
  enum class Phase { kBeforeProgram, kProgram, kBetween, kArgument };

  // The program name knows no escapes: a quote toggles quoting.
  void feedProgramName(char c) {
    if (c == '"')
      quoted_ = !quoted_;
    else if (!quoted_ && isCrtBlank(c))
      endWord();
  }

  void feedArgument(char c) {
    if (closingQuotePending_) {
      closingQuotePending_ = false;
      if (c == '"') return;  // "" inside quotes: one literal quote, quoting goes on
      quoted_ = false;
    }
    if (c == '\\') {
      ++backslashes_;
      return;
    }
    const bool escaped = c == '"' && backslashes_ % 2 == 1;
    backslashes_ = 0;
    if (c == '"' && !escaped) {
      if (quoted_)
        closingQuotePending_ = true;
      else
        quoted_ = true;
      return;
    }
    if (!quoted_ && isCrtBlank(c)) endWord();
  }

  void endWord() {
    phase_ = Phase::kBetween;
    quoted_ = false;
  }

  Phase phase_ = Phase::kBeforeProgram;
  bool quoted_ = false;
  bool closingQuotePending_ = false;
  size_t backslashes_ = 0;
};

// Writes the command line, plain parts as they are and inserted parts for the splitter's state.
class CommandLineWriter {
 public:
  void writePlain(const std::string& text) {
    for (char c : text) put(c);
  }

  // Writes `text` and tells whether the first character of `next`, the plain part after it,
  // must be left out: the quote that would open quoting where it already goes on.
  bool writeInserted(const std::string& text, const std::string& next) {
    if (state_.inProgramName()) {
      const bool blank = text.find_first_of(" \t") != std::string::npos;
      writePlain(!state_.quoted() && blank ? "\"" + text + "\"" : text);
      return false;
    }
    if (state_.quoted() || !holdsBlankOrQuote(text)) {
      writePlain(escapedInQuotes(text, quoteFollows(next)));
      return false;
    }
    // A quote of our own right after the author's closing one would read as a literal quote
    // (""), so the author's is taken back instead: the quoted part simply goes on.
    if (state_.closingQuotePending()) {
      line_.pop_back();
      state_ = previous_;
    } else {
      put('"');
    }
    // Likewise a quote that opens right after ours closes: ours stays open and that one goes.
    if (!next.empty() && next[0] == '"') {
      writePlain(escapedInQuotes(text, quoteFollows(next.substr(1))));
      return true;
    }
    writePlain(escapedInQuotes(text, true));
    put('"');
    return false;
  }

  const std::string& line() const { return line_; }

 private:
  void put(char c) {
    previous_ = state_;
    state_.feed(c);
    line_ += c;
  }

  std::string line_;
  SplitterState state_;
  SplitterState previous_;  // before the last character
};

}  // namespace

std::string sealInserted(const std::string& text) {
  std::string plain = unsealed(text);
  if (plain.empty()) return plain;
  std::string sealed{kMark, kOpen};
  for (char c : plain) {
    size_t special = 0;
    while (special < kSpecialCount && kSpecial[special] != c) ++special;
    if (special < kSpecialCount) {
      sealed += kMark;
      sealed += static_cast<char>(kFirstEscape + special);
    } else {
      sealed += c;
    }
  }
  sealed += kMark;
  sealed += kClose;
  return sealed;
}

std::string unsealed(const std::string& text) {
  if (text.find(kMark) == std::string::npos) return text;
  std::string plain;
  for (const Part& part : partsOf(text)) plain += part.text;
  return plain;
}

std::string unsealedCommandLine(const std::string& text) {
  if (text.find(kMark) == std::string::npos) return text;
  const std::vector<Part> parts = partsOf(text);
  CommandLineWriter writer;
  bool skipQuote = false;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i].inserted) {
      writer.writePlain(skipQuote ? parts[i].text.substr(1) : parts[i].text);
      skipQuote = false;
      continue;
    }
    const std::string& next = i + 1 < parts.size() ? parts[i + 1].text : std::string();
    skipQuote = writer.writeInserted(parts[i].text, next);
  }
  return writer.line();
}

}  // namespace vd
