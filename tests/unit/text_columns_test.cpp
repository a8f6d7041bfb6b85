/*
 * Checks TextColumns, which counts the screen columns that UTF-8 text takes under a given locale
 * and cuts text to a column budget without splitting a character. Each table row pairs a getter
 * for a locale-bound measure with an input and the expected result. Each getter builds one static
 * instance on first use.
 */
#include "ui/posix/text_columns.h"

#include <gtest/gtest.h>

#include <string>

namespace vd {
namespace {

const TextColumns& utf8() {
  static const TextColumns measure("C.UTF-8");
  return measure;
}

const TextColumns& plainC() {
  static const TextColumns measure("C");
  return measure;
}

struct WidthCase {
  const char* what;
  // A getter rather than a reference, so rows can name utf8, plainC or a lambda.
  const TextColumns& (*measure)();
  std::string text;
  int columns;
};

TEST(TextColumnsTest, MeasuresScreenColumns) {
  const WidthCase cases[] = {
      {"empty", utf8, "", 0},
      {"ASCII", utf8, "Running", 7},
      {"CJK is two columns each", utf8, "初期化", 6},
      {"Hangul", utf8, "실행", 4},
      {"combining acute takes none", utf8, "Cafe\u0301", 4},
      {"invalid bytes one each", utf8, "a\xff\xfe", 3},
      {"cut sequence one per byte", utf8, "a\xe5\x88", 3},
      {"C locale: one per byte", plainC, "初期化", 9},
      {"unknown locale reads as C",
       []() -> const TextColumns& {
         // Under an unknown locale "初" counts as its three bytes, as under "C".
         static const TextColumns measure("xx_NOWHERE.UTF-8");
         return measure;
       },
       "初", 3},
  };
  for (const WidthCase& c : cases) EXPECT_EQ(c.columns, c.measure().width(c.text)) << c.what;
}

struct FitCase {
  const char* what;
  const TextColumns& (*measure)();
  std::string text;
  int columns;
  std::string fitted;
};

// fit never splits a character. Under C it counts bytes but keeps a three-byte sequence together,
// so 4 columns take "初" and 2 take nothing. A broken two-byte sequence counts two columns and is
// dropped whole when only half of it would fit.
TEST(TextColumnsTest, FitsWholeCharactersIntoColumns) {
  const FitCase cases[] = {
      {"ASCII", utf8, "Running", 4, "Runn"},
      {"all of it", utf8, "Running", 80, "Running"},
      {"no room", utf8, "Running", 0, ""},
      {"negative room", utf8, "Running", -3, ""},
      {"CJK: half a character is left out", utf8, "初期化し", 5, "初期"},
      {"CJK: exact", utf8, "初期化し", 6, "初期化"},
      {"mixed", utf8, "Java 初期化", 7, "Java 初"},
      {"a combining mark stays with its letter", utf8, "Cafe\u0301s", 4, "Cafe\u0301"},
      {"invalid bytes one column each", utf8,
       "\xff\xfe"
       "ab",
       3,
       "\xff\xfe"
       "a"},
      {"a cut never splits a broken sequence", utf8,
       "a\xe5\x88"
       "b",
       2, "a"},
      {"C locale counts bytes but keeps UTF-8 whole", plainC, "初期化", 4, "初"},
      {"C locale: no room for one sequence", plainC, "初期化", 2, ""},
  };
  for (const FitCase& c : cases)
    EXPECT_EQ(c.fitted, std::string(c.measure().fit(c.text, c.columns))) << c.what;
}

TEST(TextColumnsTest, FittedTextNeverExceedsTheColumns) {
  const std::string texts[] = {"Searching for Java(tm) Virtual Machine...",
                               "Java 仮想マシンを検索しています...",
                               "e\u0301\u0301x\xff"
                               "初"};
  // Every budget from 0 to 40 over ASCII, CJK, stacked combining marks and an invalid byte.
  for (const std::string& text : texts)
    for (int columns = 0; columns <= 40; ++columns)
      EXPECT_LE(utf8().width(utf8().fit(text, columns)), columns) << text << " in " << columns;
}

}  // namespace
}  // namespace vd
