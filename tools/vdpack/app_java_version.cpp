/*
 * Turns a manifest's JAVA_VERSION into a requirement. A bare feature number becomes a one-version
 * range, which is then parsed. Each interval yields both a java.specification.version range and a
 * readable description. Feature numbers up to 8 are rewritten in the old 1.N form, so [8,11)
 * becomes [1.8,11).
 */
#include "app_java_version.h"

#include <algorithm>
#include <cstdlib>

#include "archive/version_range.h"
#include "pack_plan.h"

namespace vd::pack {
namespace {

constexpr int kLastOldStyleVersion = 8;  // java.specification.version "1.8"; 9 is "9"
constexpr size_t kMaxDigits = 4;

// At most four digits, which keeps std::atoi in featureNumber well within int; signs, dots and
// suffixes are refused.
bool isFeatureVersion(const std::string& text) {
  return !text.empty() && text.size() <= kMaxDigits &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int featureNumber(const std::string& text) { return std::atoi(text.c_str()); }

std::string specificationVersion(const std::string& feature) {
  int number = featureNumber(feature);
  // 8 gives "1.8" and 9 gives "9".
  return number <= kLastOldStyleVersion ? "1." + std::to_string(number) : std::to_string(number);
}

std::string rangeText(const VersionInterval& interval) {
  // A closed interval with equal ends uses the single-version form, e.g. [17,17] is written as
  // [17].
  if (interval.lowerInclusive && interval.upperInclusive && interval.lower == interval.upper)
    return "[" + specificationVersion(interval.lower) + "]";
  std::string text = interval.lowerInclusive ? "[" : "(";
  if (!interval.lower.empty()) text += specificationVersion(interval.lower);
  text += ",";
  if (!interval.upper.empty()) text += specificationVersion(interval.upper);
  return text + (interval.upperInclusive ? "]" : ")");
}

// "Java 11 or newer", "Java 11 to 21", "Java 17", "Java 8 or older".
std::string describe(const VersionInterval& interval, const std::string& text) {
  // Open bounds move to the nearest included feature number, e.g. (11,22) gives 12 to 21, and -1
  // marks a missing side. An interval holding no feature number, like (11,12), is refused.
  int lower =
      interval.lower.empty() ? -1 : featureNumber(interval.lower) + !interval.lowerInclusive;
  int upper =
      interval.upper.empty() ? -1 : featureNumber(interval.upper) - !interval.upperInclusive;
  if (lower >= 0 && upper >= 0 && lower > upper)
    throw UsageError("JAVA_VERSION " + text + " holds no Java feature version");
  if (lower >= 0 && upper < 0) return "Java " + std::to_string(lower) + " or newer";
  if (lower < 0) return "Java " + std::to_string(upper) + " or older";
  if (lower == upper) return "Java " + std::to_string(lower);
  return "Java " + std::to_string(lower) + " to " + std::to_string(upper);
}

}  // namespace

JavaVersionRequirement parseJavaVersion(const std::string& text) {
  // A plain number such as "17" is wrapped as [17]; other unbracketed text fails
  // looksLikeVersionRange and gets the same message.
  std::string range = isFeatureVersion(text) ? "[" + text + "]" : text;
  std::optional<VersionRange> parsed =
      looksLikeVersionRange(range) ? parseVersionRange(range) : std::nullopt;
  if (!parsed)
    throw UsageError(
        "JAVA_VERSION must be a feature version (17) or a range ([11,), [11,22)), not \"" + text +
        "\"");
  JavaVersionRequirement requirement;
  for (const VersionInterval& interval : parsed->intervals) {
    // Bounds must be plain feature numbers, so "1.8" or "11.0.2" are refused even though they
    // parse as a range.
    for (const std::string* bound : {&interval.lower, &interval.upper})
      if (!bound->empty() && !isFeatureVersion(*bound))
        throw UsageError("JAVA_VERSION counts feature versions (8, 11, 17), not \"" + *bound +
                         "\"");
    bool first = requirement.description.empty();
    requirement.specificationRange += (first ? "" : ",") + rangeText(interval);
    std::string described = describe(interval, text);
    // Later intervals drop their leading "Java " (five characters), giving e.g. "Java 8 or older
    // or 11 or newer".
    requirement.description += first ? described : " or " + described.substr(5);
  }
  return requirement;
}

}  // namespace vd::pack
