/*
 * Scans instruction text: it trims blanks, splits white-space-separated words and reads bounded
 * decimal numbers. Both number readers share one parser that works in 64 bits and rejects values
 * outside the target width instead of wrapping them.
 */
#include "core/text_scan.h"

#include <limits>

namespace vd {

bool isCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string trimBlanks(const std::string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && isBlank(text[begin])) ++begin;
  while (end > begin && isBlank(text[end - 1])) --end;
  // An all-blank text leaves begin equal to end, giving an empty string.
  return text.substr(begin, end - begin);
}

bool nextToken(const std::string& line, size_t& position, std::string& word) {
  word.clear();
  while (position < line.size() && isCSpace(line[position])) ++position;
  while (position < line.size() && !isCSpace(line[position])) word += line[position++];
  // Stepping past the delimiter lets the next call start after it; in "ab cd" the first call
  // returns "ab" and leaves position at 3.
  if (position < line.size()) ++position;  // past the delimiter
  return !word.empty();
}

namespace {

// Reads the number within [minimum, maximum]; digits beyond the range stop accumulating
// early so that a long run of digits cannot overflow the accumulator.
std::optional<int64_t> readBoundedNumber(const std::string& text, int64_t minimum,
                                         int64_t maximum) {
  size_t i = 0;
  while (i < text.size() && isCSpace(text[i])) ++i;
  bool negative = false;
  // Only one sign is accepted: in "--5" the second '-' is not a digit, so i equals firstDigit and
  // the text is rejected.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  size_t firstDigit = i;
  int64_t magnitude = 0;
  bool tooLarge = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // Once too large, the remaining digits are still consumed but no longer added, so the
    // magnitude cannot grow without bound.
    if (tooLarge) continue;
    magnitude = magnitude * 10 + (text[i] - '0');
    tooLarge = magnitude > maximum + 1;  // -(maximum + 1) may still be the minimum
  }
  if (i == firstDigit || tooLarge) return std::nullopt;
  int64_t value = negative ? -magnitude : magnitude;
  // For 16 bits, "-32768" gives magnitude 32768, which is not above maximum + 1, so it passes and
  // equals the minimum; "32768" also passes the loop but fails this range check.
  if (value < minimum || value > maximum) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int32_t> readNumber32(const std::string& text) {
  auto value = readBoundedNumber(text, std::numeric_limits<int32_t>::min(),
                                 std::numeric_limits<int32_t>::max());
  if (!value) return std::nullopt;
  return static_cast<int32_t>(*value);
}

std::optional<int16_t> readNumber16(const std::string& text) {
  auto value = readBoundedNumber(text, std::numeric_limits<int16_t>::min(),
                                 std::numeric_limits<int16_t>::max());
  if (!value) return std::nullopt;
  return static_cast<int16_t>(*value);
}

}  // namespace vd
