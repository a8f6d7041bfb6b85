/*
 * Matches a printed property line against an expected value that is a version range, a prefix
 * ending in "..." or an exact text.
 */
#include "launch/property_match.h"

#include <optional>

#include "archive/version_range.h"

namespace vd {

bool propertyValueMatches(const std::string& line, const std::string& expected) {
  if (looksLikeVersionRange(expected)) {
    std::optional<VersionRange> range = parseVersionRange(expected);
    return range && range->contains(line);
  }
  static const std::string kPrefixMark = "...";
  if (expected.size() < kPrefixMark.size() ||
      expected.compare(expected.size() - kPrefixMark.size(), kPrefixMark.size(), kPrefixMark) != 0)
    return line == expected;
  // For "1.8..." the prefix is "1.8", which "1.8.0_292" starts with; a bare "..." leaves an empty
  // prefix, which every line matches.
  std::string prefix = expected.substr(0, expected.size() - kPrefixMark.size());
  return line.compare(0, prefix.size(), prefix) == 0;
}

bool isMalformedVersionRange(const std::string& expected) {
  return looksLikeVersionRange(expected) && !parseVersionRange(expected);
}

}  // namespace vd
