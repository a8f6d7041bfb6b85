/*
 * Talks to the process's terminal: output on standard error, questions answered on standard input.
 * The window width comes from TIOCGWINSZ, and askTerminal writes a question and reads back one
 * trimmed line. standardTerminal returns a single shared instance.
 */
#include "ui/posix/terminal_device.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

namespace vd {
namespace {

constexpr int kDefaultColumns = 80;

class StandardTerminal : public TerminalDevice {
 public:
  bool isTerminal() override { return isatty(STDERR_FILENO) == 1; }
  bool canPrompt() override { return isTerminal() && isatty(STDIN_FILENO) == 1; }

  int columns() override {
    winsize size{};
    // Falls back to 80 columns when the query fails or reports zero.
    if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return kDefaultColumns;
  }

  void write(const std::string& text) override {
    std::fwrite(text.data(), 1, text.size(), stderr);
    // Flushed so that a prompt or a line redrawn without a line end shows at once.
    std::fflush(stderr);
  }

  std::optional<std::string> readLine() override {
    std::string line;
    for (int c = std::getchar(); c != '\n'; c = std::getchar()) {
      if (c == EOF) {
        // End of input with nothing read means no answer. After some text it ends the line
        // instead.
        if (line.empty()) return std::nullopt;
        break;
      }
      line += static_cast<char>(c);
    }
    // Drops the carriage return of a CRLF line end.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
};

std::string trimmed(const std::string& text) {
  const char* blanks = " \t\r\n";
  size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  // Example: "  /usr/bin/java \n" gives "/usr/bin/java".
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

std::string askTerminal(TerminalDevice& terminal, const std::string& question) {
  if (!terminal.canPrompt()) return std::string();
  terminal.write(question + ": ");
  std::optional<std::string> answer = terminal.readLine();
  if (!answer) {
    // After end of input the cursor is still on the question's line, so a line end is written.
    terminal.write("\n");
    return std::string();
  }
  return trimmed(*answer);
}

TerminalDevice& standardTerminal() {
  static StandardTerminal terminal;
  return terminal;
}

}  // namespace vd
