/*
 * Takes one argument from a command text, starting at `position`. An unquoted argument runs to the
 * next blank. A quoted one runs to the closing double quote, with "" standing for one quote.
 * Afterwards position lies past the argument, or is -1 when the text ends there.
 */
#include <string>

#include "archive/tag_file.h"
#include "core/exceptions.h"

namespace vd {
namespace {

[[noreturn]] void missingClosingQuote(int position) {
  throw LauncherException("Expected double quote to end argument near " +
                          std::to_string(position));
}

bool isArgumentBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string readUnquoted(const std::string& text, int& position) {
  size_t start = static_cast<size_t>(position);
  size_t end = start;
  while (end < text.size() && !isArgumentBlank(text[end])) ++end;
  // The value is -1 when the argument runs to the end of the text, so the caller stops.
  position = end < text.size() ? static_cast<int>(end) : -1;
  return text.substr(start, end - start);
}

std::string readQuoted(const std::string& text, int& position) {
  std::string argument;
  size_t from = static_cast<size_t>(position);
  // The text is searched for the closing quote from `position`. Trace for a""b" c from 0: a
  // doubled quote at 1 appends a" and resumes at 3; the quote at 4 closes, giving a"b with
  // position 5.
  size_t quote = text.find('"', from);
  for (;;) {
    if (quote == std::string::npos) missingClosingQuote(position);
    bool doubled = quote + 1 < text.size() && text[quote + 1] == '"';
    if (!doubled) break;
    // A doubled quote as the last two bytes leaves nothing that could close the argument.
    if (quote + 2 == text.size()) missingClosingQuote(-1);
    argument.append(text, from, quote - from + 1);
    from = quote + 2;
    position = static_cast<int>(from);
    quote = text.find('"', from);
  }
  argument.append(text, from, quote - from);
  // The value is -1 when the closing quote is the text's last byte.
  position = quote + 1 < text.size() ? static_cast<int>(quote + 1) : -1;
  return argument;
}

}  // namespace

std::string readQuotedArgument(const std::string& text, int& position, bool quoted) {
  // A position outside the text yields an empty argument and -1; a quoted argument there raises
  // instead, since its closing quote cannot exist.
  if (position < 0 || static_cast<size_t>(position) > text.size()) {
    if (quoted) missingClosingQuote(position);
    position = -1;
    return std::string();
  }
  return quoted ? readQuoted(text, position) : readUnquoted(text, position);
}

}  // namespace vd
