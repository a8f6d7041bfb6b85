/*
 * Walks the command line once with a single position, reading one argument after another. The
 * helpers for quoted parts and escapes advance that same position. Escapes are switched on only
 * once the program name has been stored.
 */
#include "os/win9x_command_line.h"

namespace vd::os {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

class Splitter {
 public:
  explicit Splitter(const std::string& text) : text_(text) {}

  std::vector<std::string> split() {
    std::vector<std::string> arguments;
    for (;;) {
      while (position_ < text_.size() && isBlank(text_[position_])) ++position_;
      if (position_ >= text_.size()) return arguments;
      // An empty first argument such as "" is dropped, so the argument after it is still read
      // without escapes.
      escapes_ = !arguments.empty();
      std::string argument = readArgument();
      if (!argument.empty()) arguments.push_back(std::move(argument));
    }
  }

 private:
  std::string readArgument() {
    std::string argument;
    // Example: "a b"c gives a b and then c. The leading quote ends this argument at its closing
    // quote, and c starts the next argument.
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
    if (position_ + 1 >= text_.size()) {
      position_ = text_.size();
      return;
    }
    char next = text_[position_ + 1];
    // Example after the program name: backslash-quote gives a quote, while a backslash followed by
    // n keeps both characters.
    if (next != '"') argument += '\\';
    argument += next;
    position_ += 2;
  }

  // This holds a reference, so the text must outlive the splitter; splitWindows9xCommandLine keeps
  // it alive for the whole call.
  const std::string& text_;
  size_t position_ = 0;
  bool escapes_ = false;
};

}  // namespace

std::vector<std::string> splitWindows9xCommandLine(const std::string& commandLine) {
  return Splitter(commandLine).split();
}

}  // namespace vd::os
