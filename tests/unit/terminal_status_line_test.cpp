#include "ui/posix/terminal_status_line.h"

#include <gtest/gtest.h>

namespace vd {
namespace {

const TextColumns& utf8() {
  static const TextColumns measure("C.UTF-8");
  return measure;
}

std::string render(const std::string& status, int position, int columns) {
  return renderStatusLine(status, position, columns, utf8());
}

TEST(TerminalStatusLineTest, BarGrowsWithThePosition) {
  EXPECT_EQ("[#                   ] Running", render("Running", 0, 80));
  EXPECT_EQ("[###########         ] Running", render("Running", 50, 80));
  EXPECT_EQ("[####################] Running", render("Running", 99, 80));
  // Out-of-range positions are held to the bar.
  EXPECT_EQ("[####################]", render("", 250, 80));
  EXPECT_EQ("[#                   ]", render("", -3, 80));
}

TEST(TerminalStatusLineTest, CutsTheStatusToTheTerminalWidth) {
  std::string line = render("Searching for Java(tm) Virtual Machine...", 0, 40);
  EXPECT_EQ("[#                   ] Searching for Ja", line);
  EXPECT_EQ(39u, line.size());
  EXPECT_EQ("[#                   ]", render("Running", 0, 20));
}

// 28 columns leave 4 for the status after the bar, its space and the free last column.
TEST(TerminalStatusLineTest, CutsWideCharactersByTheirColumns) {
  struct Case {
    const char* what;
    std::string status;
    std::string shown;
  };
  const Case cases[] = {
      {"two CJK characters fill four columns", "初期化しています", "初期"},
      {"a third would need six", "初期化", "初期"},
      {"a wide character is not cut in half", "a初期化", "a初"},
      {"combining marks take no column", "Cafe\u0301 bar", "Cafe\u0301"},
      {"invalid bytes one column each", "\xff\xfe\xfd\xfc\xfb", "\xff\xfe\xfd\xfc"},
  };
  for (const Case& c : cases) {
    std::string line = render(c.status, 0, 28);
    EXPECT_EQ("[#                   ] " + c.shown, line) << c.what;
    EXPECT_LE(utf8().width(line), 27) << c.what;
  }
}

TEST(TerminalStatusLineTest, ErasesEveryRowALineCovers) {
  EXPECT_EQ(1, statusLineRows(0, 80));
  EXPECT_EQ(1, statusLineRows(80, 80));
  EXPECT_EQ(2, statusLineRows(81, 80));
  EXPECT_EQ(3, statusLineRows(79, 30));
  EXPECT_EQ("\r\x1b[K", eraseStatusLine(79, 80));
  EXPECT_EQ("\r\x1b[K", eraseStatusLine(0, 80));
  // The cursor stands on the last row of a wrapped line: up to its first, then clear below.
  EXPECT_EQ("\r\x1b[2A\x1b[J", eraseStatusLine(79, 30));
}

}  // namespace
}  // namespace vd
