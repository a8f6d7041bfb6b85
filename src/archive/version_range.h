#pragma once
// Java version ranges in jvm files: the Maven range syntax over dotted version numbers. Pure
// text, so that the launcher's verification and vdpack's pack-time checks read ranges alike.
#include <optional>
#include <string>
#include <vector>

namespace vd {

// Compares two versions as dotted numbers. Only the leading run of digits and dots of each
// counts ("1.8.0_392" is 1.8.0, "17-ea" is 17), components compare numerically, however long,
// and a missing component counts as 0 (11 == 11.0), so "1.8" < "9" < "11.0.2" < "17". Text
// without a leading digit compares as 0. Negative, zero or positive, like strcmp.
int compareVersions(const std::string& a, const std::string& b);

// Whether the text is meant as a range rather than an exact or prefix value: it starts with
// "[" or "(" and ends with "]" or ")". Such a text that does not parse is a malformed range.
bool looksLikeVersionRange(const std::string& text);

// One interval of a range. An empty bound is unbounded on that side.
struct VersionInterval {
  std::string lower;
  bool lowerInclusive = false;
  std::string upper;
  bool upperInclusive = false;

  bool contains(const std::string& version) const;
};

// A union of intervals: "[11,)", "[1.8,9),[11,)", "[17]" (exactly 17).
struct VersionRange {
  std::vector<VersionInterval> intervals;

  // Whether the version lies in one of the intervals. A version that does not start with a
  // digit lies in none.
  bool contains(const std::string& version) const;
};

// Parses "[a,b]", "[a,b)", "(a,b]", "(a,b)", "[a,)", "(a,)", "(,b]", "(,b)", "[a]" and unions
// of them separated by commas; blanks around bounds and sets are allowed. Bounds are dotted
// numbers ("1.8", "17"). Nothing for a malformed range: a missing bracket, a bound that is not
// a number, an empty side closed by "[" or "]", no bound at all, or an interval that holds no
// version ("[17,11]", "(11,11)").
std::optional<VersionRange> parseVersionRange(const std::string& text);

}  // namespace vd
