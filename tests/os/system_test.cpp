// The system's own texts and facts through the seam: error texts, the message formatter, the
// launcher's string resources, the executable's path, drives and free space.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "os/files.h"
#include "os/process.h"
#include "os/self_removal.h"
#include "os/text.h"

namespace vd::os {
namespace {

// The error code set with SetLastError must come back unchanged. The two texts must be non-empty
// and differ, which shows the text really depends on the code.
TEST(Win32SystemError, TextsOfCodes) {
  SetLastError(ERROR_SHARING_VIOLATION);
  EXPECT_EQ(lastErrorCode(), static_cast<uint32_t>(ERROR_SHARING_VIOLATION));

  std::string notFound = systemErrorText(ERROR_FILE_NOT_FOUND);
  std::string denied = systemErrorText(ERROR_ACCESS_DENIED);
  EXPECT_FALSE(notFound.empty());
  EXPECT_FALSE(denied.empty());
  EXPECT_NE(notFound, denied);
  // A code the system has no text for (an application's own, by its customer bit).
  EXPECT_EQ(systemErrorText(0x20001234), "");
}

// The patterns use the system message syntax. "%%" gives one percent sign, "%n" a CR LF, and "%0"
// ends the output with no line break. "!-16s!" left-justifies the 14-character first insert in 16
// columns, adding two blanks.
TEST(Win32MessageFormat, InsertsAndEscapes) {
  struct Case {
    const char* pattern;
    const char* expected;
  } cases[] = {
      {"Initializing %1!s!...", "Initializing Vandrel Wizard..."},
      {"%2 then %1", "second then Vandrel Wizard"},
      {"100%% sure", "100% sure"},
      {"one%ntwo", "one\r\ntwo"},
      {"cut%0 here", "cut"},
      {"[%1!-16s!]", "[Vandrel Wizard  ]"},
      {"no inserts", "no inserts"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(formatMessage(c.pattern, {"Vandrel Wizard", "second"}), c.expected) << c.pattern;
  EXPECT_EQ(formatMessage("plain", {}), "plain");
}

// An insert number beyond the arguments given makes the result empty instead of text with a gap.
TEST(Win32MessageFormat, MissingInsertFails) {
  EXPECT_FALSE(formatMessage("%3!s!", {"a"}).has_value());
  EXPECT_FALSE(formatMessage("%1!s!", {}).has_value());
}

// The text as the resource holds it, read in place and converted to the 8-bit code page.
std::string resourceAsStored(unsigned id) {
  // With a buffer length of 0, LoadStringW stores a pointer to the resource text itself and
  // returns its length; that text is not NUL-terminated.
  const wchar_t* text = nullptr;
  int length = LoadStringW(GetModuleHandleA(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
  if (length <= 0) return std::string();
  // The first call only measures the converted size. The length is passed explicitly because the
  // resource text has no terminator.
  int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, length, result.data(), size, nullptr, nullptr);
  return result;
}

// Each id must load exactly the text read straight from the resource, converted the same way.
TEST(Win32StringResources, WholeTextsInTheUserLanguage) {
  // Short and long texts (36 is longer than the first buffer), and trailing blanks.
  for (unsigned id : {1u, 13u, 14u, 34u, 36u, 105u}) {
    std::string expected = resourceAsStored(id);
    ASSERT_FALSE(expected.empty()) << id;
    EXPECT_EQ(loadStringResource(id), expected) << id;
  }
  // Text 36 must exceed 64 characters, so a whole long text is returned. An id with no resource
  // gives an empty string.
  EXPECT_GT(loadStringResource(36).size(), 64u);
  EXPECT_EQ(loadStringResource(1), "LauncherMain");
  EXPECT_EQ(loadStringResource(999), "");
}

TEST(Win32System, ModuleDrivesAndSpace) {
  std::string self = moduleFileName();
  // At least 12 characters are needed so the last 12 can be compared, without regard to case, with
  // the executable's file name.
  ASSERT_GE(self.size(), 12u);
  EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, self.substr(self.size() - 12).c_str(),
                           -1, "vdostest.exe", -1),
            CSTR_EQUAL)
      << self;
  EXPECT_EQ(pathInfo(self).kind, PathKind::kFile) << self;

  std::string windows = windowsDirectory();
  EXPECT_TRUE(isDirectory(windows)) << windows;
  // The test executable is expected not to run from a removable drive.
  EXPECT_FALSE(runningExecutableRemovable());

  std::vector<LogicalDrive> drives = logicalDrives();
  ASSERT_FALSE(drives.empty());
  std::string letters;
  for (const LogicalDrive& drive : drives) {
    // Every root has the form letter, colon, backslash, so its first character is the drive
    // letter.
    EXPECT_EQ(drive.root.size(), 3u) << drive.root;
    EXPECT_EQ(drive.root.substr(1), ":\\") << drive.root;
    letters += drive.root[0];
  }
  ASSERT_NE(letters.find('C'), std::string::npos) << letters;
  // Drive C must be present and reported as fixed.
  EXPECT_EQ(drives[letters.find('C')].type, DriveType::kFixed);

  DiskSpace c = queryDiskSpace(windows);
  EXPECT_EQ(c.failure, "");
  EXPECT_GT(c.clusterBytes, 0u);
  EXPECT_GT(c.freeClusters, 0u);

  // Letters are tried from Q down to D, and the first one not in use gives a path on a drive that
  // does not exist. Space queries on it must fail with the prefixed failure text and both counts
  // at zero.
  std::string unused;
  for (char letter = 'Q'; letter >= 'D' && unused.empty(); --letter)
    if (letters.find(letter) == std::string::npos) unused = std::string(1, letter) + ":\\x";
  ASSERT_FALSE(unused.empty()) << letters;
  DiskSpace none = queryDiskSpace(unused);
  EXPECT_EQ(none.failure.rfind("GetDiskFreeSpace failed  ==>  ", 0), 0u) << none.failure;
  EXPECT_EQ(none.clusterBytes, 0u);
  EXPECT_EQ(none.freeClusters, 0u);
}

}  // namespace
}  // namespace vd::os
