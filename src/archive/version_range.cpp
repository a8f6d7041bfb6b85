#include "archive/version_range.h"

#include <algorithm>
#include <string_view>

#include "core/text_scan.h"

namespace vd {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsWithDigit(const std::string& text) { return !text.empty() && isDigit(text[0]); }

// The leading run of digits and dots: the part of a version string that is compared.
std::string_view leadingVersion(const std::string& text) {
  size_t end = 0;
  while (end < text.size() && (isDigit(text[end]) || text[end] == '.')) ++end;
  return std::string_view(text).substr(0, end);
}

// The dot-separated component of `version` at `at`, without leading zeros ("" stands for 0,
// and so does a component past the end), so that numbers of any length compare by length
// first and then digit by digit; `at` moves past it and its dot.
std::string_view nextComponent(std::string_view version, size_t& at) {
  size_t start = std::min(at, version.size());
  size_t dot = std::min(version.find('.', start), version.size());
  at = dot + 1;
  while (start < dot && version[start] == '0') ++start;
  return version.substr(start, dot - start);
}

int compareNumbers(std::string_view a, std::string_view b) {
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
      if (!parseInterval(range.intervals.emplace_back())) return std::nullopt;
    } while (skip(','));
    skipBlanks();
    if (position_ != text_.size()) return std::nullopt;
    return range;
  }

 private:
  // False when the interval is malformed.
  bool parseInterval(VersionInterval& interval) {
    skipBlanks();
    if (skip('['))
      interval.lowerInclusive = true;
    else if (!skip('('))
      return false;
    if (!parseBound(interval.lower)) return false;
    if (skip(',')) {
      if (!parseBound(interval.upper)) return false;
      if (skip(']'))
        interval.upperInclusive = true;
      else if (!skip(')'))
        return false;
    } else {
      // "[a]": exactly a.
      if (!interval.lowerInclusive || !skip(']')) return false;
      interval.upper = interval.lower;
      interval.upperInclusive = true;
    }
    return holdsAVersion(interval);
  }

  // Digits and dots between blanks, empty for an open side; false when malformed.
  bool parseBound(std::string& bound) {
    skipBlanks();
    size_t start = position_;
    while (position_ < text_.size() && (isDigit(text_[position_]) || text_[position_] == '.'))
      ++position_;
    bound = text_.substr(start, position_ - start);
    skipBlanks();
    return bound.empty() || isDottedNumber(bound);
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
  std::string_view left = leadingVersion(a);
  std::string_view right = leadingVersion(b);
  size_t inLeft = 0, inRight = 0;
  while (inLeft < left.size() || inRight < right.size())
    if (int order = compareNumbers(nextComponent(left, inLeft), nextComponent(right, inRight));
        order != 0)
      return order;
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
