/*
 * Checks formatText and os::formatMessage on inserts, escapes and missing inserts, and
 * resourceText and formatResource on the English string table.
 */
#include "os/text.h"

#include <gtest/gtest.h>

#include "core/exceptions.h"
#include "core/text.h"

namespace vd {
namespace {

TEST(MessageFormat, InsertsAndEscapes) {
  struct Case {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"Initializing %1!s!...", "Initializing Vandrel Wizard..."},
      {"%1!s! %2!s!", "Vandrel Wizard second"},
      {"%2 then %1", "second then Vandrel Wizard"},
      {"100%% sure", "100% sure"},
      {"cut%0 here", "cut"},
      {"[%1!-16s!]", "[Vandrel Wizard  ]"},
      {"no inserts", "no inserts"},
  };
  // Every pattern gets the same two inserts. %0 ends the output, %% gives one percent sign, and
  // !-16s! pads the insert on the right to 16 characters.
  for (const Case& c : cases)
    EXPECT_EQ(formatText(c.pattern, {"Vandrel Wizard", "second"}), c.expected) << c.pattern;
}

TEST(MessageFormat, MissingInsertFails) {
  // The optional-returning layer reports a missing insert as no value, while formatText throws
  // instead.
  EXPECT_FALSE(os::formatMessage("%3!s!", {"a"}).has_value());
  try {
    formatText("%1!s!", {});
    FAIL();
  } catch (const LauncherException& e) {
    // Only the start of the message is fixed; rfind at position 0 is a starts-with test.
    EXPECT_EQ(e.message().rfind("Format message failed. Err = ", 0), 0u);
  }
}

TEST(StringResources, EnglishTextsAreThere) {
  EXPECT_EQ(resourceText(kStrWindowClassName), "LauncherMain");
  EXPECT_EQ(resourceText(kStrProductName), "Vandrel Wizard");
  EXPECT_EQ(resourceText(kStrInvalidAction), "Invalid action in input file: ");
  EXPECT_EQ(resourceText(kStrTempDiskSpace).substr(0, 8), " There m");
  // An unknown id gives an empty string rather than an exception.
  EXPECT_EQ(resourceText(static_cast<StringId>(999)), "");
  EXPECT_EQ(formatResource(kStrTempDirMissing, {"X"}).substr(0, 14), "Cannot use X a");
}

}  // namespace
}  // namespace vd
