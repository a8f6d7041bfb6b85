#pragma once
#include <string>

namespace vd {

// `text` as it must stand inside double quotes for the C runtime's command-line splitter: each
// quote escaped, backslashes doubled before a quote, and a trailing run doubled when a quote
// (`quoteFollows`, such as the closing one) comes next on the line. Shared by the launcher's
// command lines and by the launch scripts vdpack writes.
std::string escapedInQuotes(const std::string& text, bool quoteFollows);

}  // namespace vd
