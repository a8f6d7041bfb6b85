#include "archive/version_range.h"

#include <algorithm>

#include "core/text_scan.h"

namespace vd {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWithDigit(const std::string& text) { return !text.empty() && isDigit(text[0]); }

// The leading run of digits and dots: the part of a version string that is compared.
std::string leadingVersion(const std::string& text) {
  size_t end = 0;
  while (end < text.size() && (isDigit(text[end]) || text[end] == '.')) ++end;
  return text.substr(0, end);
}

// The dot-separated components, each without leading zeros ("" stands for 0), so that
// numbers of any length compare by length first and then digit by digit.
std::vector<std::string> numberComponents(const std::string& version) {
  std::vector<std::string> components;
  size_t start = 0;
  for (;;) {
    size_t dot = version.find('.', start);
    std::string number = version.substr(start, dot == std::string::npos ? dot : dot - start);
    number.erase(0, std::min(number.find_first_not_of('0'), number.size()));
    components.push_back(number);
    if (dot == std::string::npos) return components;
    start = dot + 1;
  }
}

int compareNumbers(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  int order = a.compare(b);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// A bound is one or more numbers joined by single dots: "17", "1.8", "11.0.2".
bool isDottedNumber(const std::string& text) {
  if (!startsWithDigit(text) || text.back() == '.') return false;
  return text.find("..") == std::string::npos &&
         text.find_first_not_of("0123456789.") == std::string::npos;
}

// Reads a range from left to right; any deviation makes the whole range malformed.
class RangeParser {
 public:
  explicit RangeParser(const std::string& text) : text_(text) {}

  std::optional<VersionRange> parse() {
    VersionRange range;
    do {
      std::optional<VersionInterval> interval = parseInterval();
      if (!interval) return std::nullopt;
      range.intervals.push_back(*interval);
    } while (skip(','));
    skipBlanks();
    if (position_ != text_.size()) return std::nullopt;
    return range;
  }

 private:
  std::optional<VersionInterval> parseInterval() {
    VersionInterval interval;
    skipBlanks();
    if (skip('['))
      interval.lowerInclusive = true;
    else if (!skip('('))
      return std::nullopt;
    std::optional<std::string> lower = parseBound();
    if (!lower) return std::nullopt;
    interval.lower = *lower;
    if (skip(',')) {
      std::optional<std::string> upper = parseBound();
      if (!upper) return std::nullopt;
      interval.upper = *upper;
      if (skip(']'))
        interval.upperInclusive = true;
      else if (!skip(')'))
        return std::nullopt;
    } else {
      // "[a]": exactly a.
      if (!interval.lowerInclusive || !skip(']')) return std::nullopt;
      interval.upper = interval.lower;
      interval.upperInclusive = true;
    }
    if (!holdsAVersion(interval)) return std::nullopt;
    return interval;
  }

  // Digits and dots between blanks; empty for an open side, nothing when malformed.
  std::optional<std::string> parseBound() {
    skipBlanks();
    size_t start = position_;
    while (position_ < text_.size() && (isDigit(text_[position_]) || text_[position_] == '.'))
      ++position_;
    std::string bound = text_.substr(start, position_ - start);
    skipBlanks();
    if (!bound.empty() && !isDottedNumber(bound)) return std::nullopt;
    return bound;
  }

  // An open side takes a parenthesis, at least one side is bounded, and the bounds leave room
  // for a version between them.
  static bool holdsAVersion(const VersionInterval& interval) {
    if (interval.lower.empty() && interval.lowerInclusive) return false;
    if (interval.upper.empty() && interval.upperInclusive) return false;
    if (interval.lower.empty() || interval.upper.empty())
      return !(interval.lower.empty() && interval.upper.empty());
    int order = compareVersions(interval.lower, interval.upper);
    return order < 0 || (order == 0 && interval.lowerInclusive && interval.upperInclusive);
  }

  bool skip(char expected) {
    skipBlanks();
    if (position_ >= text_.size() || text_[position_] != expected) return false;
    ++position_;
    return true;
  }

  void skipBlanks() {
    while (position_ < text_.size() && isBlank(text_[position_])) ++position_;
  }

  const std::string& text_;
  size_t position_ = 0;
};

}  // namespace

int compareVersions(const std::string& a, const std::string& b) {
  std::vector<std::string> left = numberComponents(leadingVersion(a));
  std::vector<std::string> right = numberComponents(leadingVersion(b));
  size_t count = std::max(left.size(), right.size());
  left.resize(count);
  right.resize(count);
  for (size_t i = 0; i < count; ++i)
    if (int order = compareNumbers(left[i], right[i]); order != 0) return order;
  return 0;
}

bool looksLikeVersionRange(const std::string& text) {
  return !text.empty() && (text.front() == '[' || text.front() == '(') &&
         (text.back() == ']' || text.back() == ')');
}

bool VersionInterval::contains(const std::string& version) const {
  if (!startsWithDigit(version)) return false;
  if (!lower.empty()) {
    int order = compareVersions(version, lower);
    if (order < 0 || (order == 0 && !lowerInclusive)) return false;
  }
  if (!upper.empty()) {
    int order = compareVersions(version, upper);
    if (order > 0 || (order == 0 && !upperInclusive)) return false;
  }
  return true;
}

bool VersionRange::contains(const std::string& version) const {
  return std::any_of(intervals.begin(), intervals.end(),
                     [&](const VersionInterval& interval) { return interval.contains(version); });
}

std::optional<VersionRange> parseVersionRange(const std::string& text) {
  return RangeParser(text).parse();
}

}  // namespace vd
