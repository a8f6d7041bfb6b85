#include "core/crt_quoting.h"

namespace vd {

std::string escapedInQuotes(const std::string& text, bool quoteFollows) {
  std::string result;
  size_t backslashes = 0;
  for (char c : text) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // A run of backslashes is literal unless a quote follows it: then each must be doubled
    // and the quote itself escaped.
    if (c == '"') backslashes = backslashes * 2 + 1;
    result.append(backslashes, '\\');
    backslashes = 0;
    result += c;
  }
  result.append(quoteFollows ? backslashes * 2 : backslashes, '\\');
  return result;
}

}  // namespace vd
