#pragma once
// Command lines as the Windows C run-time and the Windows 9x family split them (pure text, the
// same on every platform), and reading this process's own command line.
#include <string>
#include <vector>

namespace vd::os {

// Splits a command line the way the Microsoft C runtime (msvcr100 and later, the UCRT) builds
// argv, so that a command line means the same to a POSIX child as to a Windows one:
// - Arguments are separated by spaces and tabs outside quotes; leading blanks are skipped.
// - The program name (first word) knows no escapes: a double quote toggles quoting and is
//   dropped; backslashes are ordinary characters.
// - In later words, 2n backslashes before a double quote give n backslashes and the quote
//   toggles quoting; 2n+1 backslashes before a quote give n backslashes and a literal quote;
//   backslashes before any other character stay as they are.
// - Inside quotes, two double quotes give one literal quote and quoting goes on (the newer
//   runtimes' rule; msvcrt.dll of old ended the quoted part there).
// - `""` is an empty argument; an unclosed quote runs to the end.
std::vector<std::string> parseCrtCommandLine(const std::string& commandLine);

// Splits the 8-bit command line the way the launcher does on the Windows 9x family, where the
// system's own splitter is missing:
// - Space, tab, line feed and carriage return separate arguments outside quotes.
// - An argument that starts with a double quote ends at the closing quote. Elsewhere a quote
//   opens a quoted part that is appended, and reading goes on after its closing quote.
// - After the program name a backslash escapes the next character, inside quotes too:
//   backslash-quote gives a quote, a backslash before anything else stays with it, and a
//   backslash at the very end is dropped. In the program name a backslash is ordinary.
// - Empty arguments are dropped; the first non-empty one is the program name.
std::vector<std::string> splitWindows9xCommandLine(const std::string& commandLine);

// The process's arguments in the 8-bit system code page, the program name first. Windows only:
// a POSIX program has them from main.
std::vector<std::string> processArguments();

}  // namespace vd::os
