/*
 * Pins down the version-range helpers through table-driven cases. compareVersions orders dotted
 * version strings, and looksLikeVersionRange screens text by its brackets alone. parseVersionRange
 * turns bracket notation into a VersionRange of intervals, and contains tests a version against
 * that range. Each row reports its own inputs when it fails, so one bad row doesn't hide the
 * others.
 */
#include "archive/version_range.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

// Folds compareVersions's result to -1, 0 or 1, so the tables hold only its sign; any negative
// value, whatever its size, maps to -1.
int sign(int order) { return order < 0 ? -1 : (order > 0 ? 1 : 0); }

// The rows show several rules. Missing trailing parts count as zero ("11" equals "11.0"), and text
// after an underscore or dash is ignored ("1.8.0_392" equals "1.8"). Parts compare as numbers
// rather than text ("1.10" is above "1.9", "017" equals "17"), and numbers wider than 64 bits
// still order.
TEST(VersionRangeTest, VersionsCompareAsDottedNumbers) {
  struct Case {
    std::string a, b;
    int order;
  } cases[] = {
      {"1.8", "9", -1},
      {"9", "11.0.2", -1},
      {"11.0.2", "17", -1},
      {"17", "17", 0},
      {"11", "11.0", 0},
      {"11.0.0", "11", 0},
      {"1.8.0_392", "1.8.0", 0},
      {"1.8.0_392", "1.8", 0},
      {"17-ea", "17", 0},
      {"17.0.15", "17.0.9", 1},
      {"10", "9", 1},
      {"25", "21.0.5", 1},
      {"017", "17", 0},
      {"1.10", "1.9", 1},
      {"abc", "0", 0},
      {"", "1", -1},
      {"100000000000000000000", "99999999999999999999", 1},
      {"jdk-17", "1", -1},  // only a leading version counts: callers cut to the first digit
  };
  // Every row is checked with its operands swapped too, so the comparison must flip its sign
  // exactly when the operands trade places.
  for (const Case& c : cases) {
    EXPECT_EQ(c.order, sign(compareVersions(c.a, c.b))) << c.a << " vs " << c.b;
    EXPECT_EQ(-c.order, sign(compareVersions(c.b, c.a))) << c.b << " vs " << c.a;
  }
}

// Upper bounds compare the whole version, so "17.0.15" lies outside (,17]. A version that doesn't
// start with a digit is never contained, even under an open lower bound: "ea-11", " 11" and "" all
// stay outside.
TEST(VersionRangeTest, RangesHoldTheirVersions) {
  struct Case {
    std::string range, version;
    bool contained;
  } cases[] = {
      // Lower bounds, closed and open.
      {"[1.8,)", "1.8", true},
      {"[1.8,)", "1.8.0_392", true},
      {"[1.8,)", "1.7", false},
      {"[1.8,)", "9", true},
      {"[1.8,)", "25", true},
      {"[11,)", "11", true},
      {"[11,)", "10", false},
      {"[11,)", "11.0.2", true},
      {"(11,)", "11", false},
      {"(11,)", "11.0", false},
      {"(11,)", "11.0.1", true},
      {"(11,)", "12", true},
      // Upper bounds.
      {"(,17]", "17", true},
      {"(,17]", "18", false},
      {"(,17]", "17.0.15", false},  // an update lies above its feature version: (,18) takes it
      {"(,17)", "17", false},
      {"(,17)", "16.0.2", true},
      {"(,17)", "1.8", true},
      // Both bounds.
      {"[11,22)", "11", true},
      {"[11,22)", "21.0.5", true},
      {"[11,22)", "22", false},
      {"[11,22]", "22", true},
      {"(11,22]", "11", false},
      {"(11,22)", "17", true},
      {"[1.7,9)", "1.8", true},
      {"[1.7,9)", "9", false},
      {"[1.7,9)", "1.6", false},
      // Exactly one version.
      {"[17]", "17", true},
      {"[17]", "17.0", true},
      {"[17]", "17.0.1", false},
      {"[17]", "1.7", false},
      {"[17,17]", "17", true},
      // Unions.
      {"[1.8,9),[11,)", "1.8", true},
      {"[1.8,9),[11,)", "9", false},
      {"[1.8,9),[11,)", "10", false},
      {"[1.8,9),[11,)", "11", true},
      {"[1.8,9),[11,)", "25", true},
      {"(,1.8],[17]", "1.6", true},
      {"(,1.8],[17]", "11", false},
      {"(,1.8],[17]", "17", true},
      // Blanks around bounds and sets.
      {"[ 11 , )", "11", true},
      {"[ 1.8 , 9 ) , [ 11 , )", "10", false},
      {"[\t17\t]", "17", true},
      // Versions as the verification class prints them.
      {"[17,)", "17-ea", true},
      {"[1.8,)", "1.8.0_392-b08", true},
      {"[11,)", "", false},
      {"[11,)", "abc", false},
      {"(,17]", "ea-11", false},
      {"(,17]", " 11", false},
      {"[11,)", "99999999999999999999", true},
  };
  // ASSERT ends the whole test at the first row whose range fails to look like or parse as a
  // range, since contains can't be asked of it.
  for (const Case& c : cases) {
    ASSERT_TRUE(looksLikeVersionRange(c.range)) << c.range;
    std::optional<VersionRange> range = parseVersionRange(c.range);
    ASSERT_TRUE(range) << c.range;
    EXPECT_EQ(c.contained, range->contains(c.version)) << c.version << " in " << c.range;
  }
}

// Rejected shapes: unclosed or unopened brackets and empty bounds on both sides. Also rejected: a
// lone bound in parentheses, and empty or reversed intervals such as [17,11] or (11,11). Misplaced
// dots, signs or suffixes in bounds, and missing or doubled commas between sets fail too, as does
// empty text.
TEST(VersionRangeTest, MalformedRangesDoNotParse) {
  const char* malformed[] = {
      "[11",     "[a,)",     "[11,a)",     "[11,17",       "11,17]",   "[]",
      "()",      "[,)",      "(,)",        "[,17)",        "[11,]",    "[11)",
      "(11]",    "(11)",     "[17,11]",    "(11,11)",      "[11,11)",  "(11,11]",
      "[1..8,)", "[1.8.,)",  "[.8,)",      "[1.8,9)[11,)", "[1.8,9),", "[1.8,9),,[11,)",
      "[11,),x", "[11,,17]", "[11,17,21]", "[-1,)",        "[11-ea,)", "[+11,)",
      "",
  };
  for (const char* text : malformed) EXPECT_FALSE(parseVersionRange(text)) << text;
}

// Only the outer characters decide: text opening with [ or ( and closing with ] or ) counts,
// whatever lies between. So "(x)" and "[a,)" pass here though they don't parse, while "Sun [x]"
// does not.
TEST(VersionRangeTest, OnlyBracketedTextLooksLikeARange) {
  struct Case {
    std::string text;
    bool range;
  } cases[] = {
      {"[11,)", true}, {"(,17]", true},   {"[11", false}, {"11)", false},
      {"17", false},   {"1.8...", false}, {"", false},    {"[", false},
      {"]", false},    {"(x)", true},     {"[a,)", true}, {"Sun [x]", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.range, looksLikeVersionRange(c.text)) << c.text;
}

// An open side is kept as an empty bound string; intervals keep their written order and each side
// its own inclusiveness.
TEST(VersionRangeTest, AParsedRangeKeepsItsIntervals) {
  std::optional<VersionRange> range = parseVersionRange("(,1.8],[11,22)");
  ASSERT_TRUE(range);
  ASSERT_EQ(2u, range->intervals.size());
  const VersionInterval& first = range->intervals[0];
  EXPECT_EQ("", first.lower);
  EXPECT_EQ("1.8", first.upper);
  EXPECT_TRUE(first.upperInclusive);
  const VersionInterval& second = range->intervals[1];
  EXPECT_EQ("11", second.lower);
  EXPECT_TRUE(second.lowerInclusive);
  EXPECT_EQ("22", second.upper);
  EXPECT_FALSE(second.upperInclusive);
}

}  // namespace
}  // namespace vd
