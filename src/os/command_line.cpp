/*
 * Splits a command line into words under two sets of rules. parseCrtCommandLine follows the C
 * runtime. It reads the first word with quotes toggling and no backslash escapes. In later words,
 * 2n backslashes before a quote give n backslashes and a toggling quote, and 2n+1 give n
 * backslashes and a literal quote. splitWindows9xCommandLine reads quoted or bare words, honours
 * backslash escapes only after the first word, and drops empty words. Each reader walks the text
 * once, keeping a position into a string it only references, so the text must outlive the reader.
 */
#include "os/command_line.h"

namespace vd::os {
namespace {
namespace crt {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

class CommandLineReader {
 public:
  explicit CommandLineReader(const std::string& text) : text_(text) {}

  bool atEnd() const { return position_ >= text_.size(); }

  void skipBlanks() {
    while (!atEnd() && isBlank(text_[position_])) ++position_;
  }

  // Quotes only toggle and are dropped; for the input "a b\c" d (quotes included) it returns a b\c
  // and stops at the blank before d.
  std::string readProgramName() {
    std::string word;
    bool quoted = false;
    for (; !atEnd(); ++position_) {
      char c = text_[position_];
      if (c == '"') {
        quoted = !quoted;
      } else if (!quoted && isBlank(c)) {
        break;
      } else {
        word += c;
      }
    }
    return word;
  }

  std::string readArgument() {
    std::string word;
    bool quoted = false;
    while (!atEnd()) {
      // The run of backslashes is consumed first; whether a quote follows decides how many of them
      // are kept.
      size_t backslashes = countBackslashes();
      if (peek() != '"') {
        word.append(backslashes, '\\');
        // Backslashes not followed by a quote stay literal, and they are appended before the end
        // or blank check, so trailing backslashes survive.
        if (atEnd() || (!quoted && isBlank(peek()))) break;
        word += text_[position_++];
        continue;
      }
      // Example: three backslashes then a quote give one backslash and a literal quote; two give
      // one backslash and the quote toggles quoting.
      word.append(backslashes / 2, '\\');
      if (backslashes % 2 == 1) {
        word += '"';
      } else if (quoted && peek(1) == '"') {
        word += '"';
        ++position_;
      } else {
        quoted = !quoted;
      }
      ++position_;
    }
    return word;
  }

 private:
  char peek(size_t ahead = 0) const {
    return position_ + ahead < text_.size() ? text_[position_ + ahead] : '\0';
  }

  size_t countBackslashes() {
    size_t count = 0;
    while (peek() == '\\') {
      ++count;
      ++position_;
    }
    return count;
  }

  const std::string& text_;
  size_t position_ = 0;
};

}  // namespace crt

namespace win9x {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class Splitter {
 public:
  explicit Splitter(const std::string& text) : text_(text) {}

  std::vector<std::string> split() {
    std::vector<std::string> arguments;
    for (;;) {
      while (position_ < text_.size() && isBlank(text_[position_])) ++position_;
      if (position_ >= text_.size()) return arguments;
      // The first word, the program name, is read without escapes, so backslashes in its path are
      // kept as they are.
      escapes_ = !arguments.empty();
      std::string argument = readArgument();
      // An empty word, such as a lone pair of quotes, is dropped.
      if (!argument.empty()) arguments.push_back(std::move(argument));
    }
  }

 private:
  std::string readArgument() {
    std::string argument;
    // A word that opens with a quote ends at its closing quote; any text right after that is
    // scanned as the next word.
    if (text_[position_] == '"') {
      ++position_;
      readQuoted(argument);
      return argument;
    }
    while (position_ < text_.size() && !isBlank(text_[position_])) {
      char c = text_[position_];
      if (c == '\\' && escapes_) {
        readEscape(argument);
      } else if (c == '"') {
        ++position_;
        readQuoted(argument);
      } else {
        argument += c;
        ++position_;
      }
    }
    return argument;
  }

  // Up to and including the closing quote (or the end of the text).
  void readQuoted(std::string& argument) {
    while (position_ < text_.size()) {
      char c = text_[position_];
      if (c == '\\' && escapes_) {
        readEscape(argument);
      } else if (c == '"') {
        ++position_;
        return;
      } else {
        argument += c;
        ++position_;
      }
    }
  }

  void readEscape(std::string& argument) {
    // A backslash that is the last character is dropped and ends the scan.
    if (position_ + 1 >= text_.size()) {
      position_ = text_.size();
      return;
    }
    char next = text_[position_ + 1];
    // Only a quote loses its backslash: a backslash before x stays as two characters, while a
    // backslash before a quote becomes a single quote.
    if (next != '"') argument += '\\';
    argument += next;
    position_ += 2;
  }

  const std::string& text_;
  size_t position_ = 0;
  bool escapes_ = false;
};

}  // namespace win9x
}  // namespace

std::vector<std::string> parseCrtCommandLine(const std::string& commandLine) {
  std::vector<std::string> arguments;
  crt::CommandLineReader reader(commandLine);
  reader.skipBlanks();
  // Empty or blank-only input gives no words at all, not an empty program name.
  if (reader.atEnd()) return arguments;
  arguments.push_back(reader.readProgramName());
  for (reader.skipBlanks(); !reader.atEnd(); reader.skipBlanks())
    arguments.push_back(reader.readArgument());
  return arguments;
}

std::vector<std::string> splitWindows9xCommandLine(const std::string& commandLine) {
  return win9x::Splitter(commandLine).split();
}

}  // namespace vd::os
