#pragma once
#include <string>

namespace vd {

// One argument as command-line text: a leading space, then the argument in double quotes,
// written so that the C runtime's splitter hands the child `argument` back byte for byte.
// Backslashes are doubled only where they precede a double quote or the closing quote, and
// each double quote gets a backslash: `say "hi"` becomes ` "say \"hi\""`, `C:\dir\` becomes
// ` "C:\dir\\"`. Append the result to a command line as it is.
std::string quoteArgument(const std::string& argument);

// `text` as it must stand inside double quotes for the C runtime's splitter: each quote
// escaped, backslashes doubled before a quote, and a trailing run doubled when a quote
// (`quoteFollows`, such as the closing one) comes next on the line.
std::string escapedInQuotes(const std::string& text, bool quoteFollows);

}  // namespace vd
