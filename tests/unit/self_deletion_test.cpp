/*
 * Checks the batch script that deletes the launcher's own executable and then the script itself,
 * and the name given to that script. The script tries `del` on the executable, and if the file is
 * still there it waits and tries again. After at most 60 tries it moves on to `rmdir` the
 * directory and delete itself. Paths are written so that cmd does not expand them.
 */
#include "platform/self_deletion.h"

#include <gtest/gtest.h>

#include <string>

#include "os/files.h"

namespace vd {
namespace {

// With an empty log path no `@echo` lines appear. The `ping -n 2` to loopback is a pause of about
// a second, so a still-locked executable is retried for roughly a minute before the script gives
// up and goes on.
TEST(SelfDeletionBatchTest, RemovesTheFileThenTheDirectoryThenItself) {
  std::string script = selfDeletionBatchScript("C:\\Work\\x\\setup.exe", "C:\\Work\\x",
                                               "C:\\Temp\\LRE1A2B.bat", "");
  EXPECT_EQ(script,
            "@set /a LauncherTries=0\n"
            ":Repeat\n"
            "del \"C:\\Work\\x\\setup.exe\"\n"
            "if not exist \"C:\\Work\\x\\setup.exe\" goto Removed\n"
            "@set /a LauncherTries+=1\n"
            "@if %LauncherTries% geq 60 goto Removed\n"
            "@ping -n 2 127.0.0.1 >nul\n"
            "goto Repeat\n"
            ":Removed\n"
            "rmdir /q \"C:\\Work\\x\"\n"
            "del \"C:\\Temp\\LRE1A2B.bat\"\n");
}

// An empty directory argument drops the `rmdir` line. A log path brings one echo before the first
// `del` and one after the script deletes itself, and the log path is quoted because it may hold
// spaces.
TEST(SelfDeletionBatchTest, ReportsToTheDebugLogAndSkipsAnEmptyDirectory) {
  std::string script =
      selfDeletionBatchScript("setup.exe", "", "C:\\Temp\\LRE1.bat", "C:\\Logs\\debug log.txt");
  EXPECT_EQ(script,
            "@set /a LauncherTries=0\n"
            ":Repeat\n"
            "@echo Deleting setup.exe from within batch file. >> \"C:\\Logs\\debug log.txt\"\n"
            "del \"setup.exe\"\n"
            "if not exist \"setup.exe\" goto Removed\n"
            "@set /a LauncherTries+=1\n"
            "@if %LauncherTries% geq 60 goto Removed\n"
            "@ping -n 2 127.0.0.1 >nul\n"
            "goto Repeat\n"
            ":Removed\n"
            "del \"C:\\Temp\\LRE1.bat\"\n"
            "@echo Deleted batch file C:\\Temp\\LRE1.bat from within batch file. >> "
            "\"C:\\Logs\\debug log.txt\"\n");
}

// Every `%` in a path is doubled, so `%PATH%` stays literal text instead of being expanded. `&` is
// escaped with `^` only in the unquoted `@echo` text, because inside the quoted `del`/`rmdir`
// arguments cmd already takes it literally.
TEST(SelfDeletionBatchTest, PathsAreEscapedForCmd) {
  std::string script = selfDeletionBatchScript("C:\\100%\\a&b\\%PATH%.exe", "C:\\100%\\a&b",
                                               "C:\\T%\\LRE1.bat", "C:\\d%g.txt");
  EXPECT_NE(script.find("del \"C:\\100%%\\a&b\\%%PATH%%.exe\"\n"), std::string::npos);
  EXPECT_NE(script.find("if not exist \"C:\\100%%\\a&b\\%%PATH%%.exe\" goto Removed\n"),
            std::string::npos);
  EXPECT_NE(script.find("rmdir /q \"C:\\100%%\\a&b\"\n"), std::string::npos);
  EXPECT_NE(script.find("del \"C:\\T%%\\LRE1.bat\"\n"), std::string::npos);
  EXPECT_NE(script.find("@echo Deleting C:\\100%%\\a^&b\\%%PATH%%.exe from within batch file. >> "
                        "\"C:\\d%%g.txt\"\n"),
            std::string::npos);
  EXPECT_NE(script.find("@echo Deleted batch file C:\\T%%\\LRE1.bat"), std::string::npos);
  // The only single percent signs left are the counter's.
  std::string withoutCounter = script;
  // 15 is the length of `%LauncherTries%`, the one variable the script really expands.
  for (size_t at; (at = withoutCounter.find("%LauncherTries%")) != std::string::npos;)
    withoutCounter.erase(at, 15);
  // Each `%` that is found must begin a `%%` pair, and `at += 2` steps past that pair so its
  // second sign is not taken as a new single one.
  for (size_t at = 0; (at = withoutCounter.find('%', at)) != std::string::npos; at += 2)
    EXPECT_EQ(withoutCounter[at + 1], '%') << withoutCounter.substr(at);
}

TEST(SelfDeletionBatchTest, BatchFileTakesTheTempNamesPlace) {
  // The platform separator keeps these paths valid for the host's path handling. Only a trailing
  // `.tmp` is replaced: `my.dir` shows that a dot in a directory is not an extension, and a name
  // with no extension gets `.bat` appended.
  const std::string s(1, os::kPathSeparator);
  struct Case {
    std::string temp, batch;
  };
  const Case cases[] = {
      {"C:" + s + "Temp" + s + "LRE1A2B.tmp", "C:" + s + "Temp" + s + "LRE1A2B.bat"},
      {"C:" + s + "my.dir" + s + "LRE1A2B.tmp", "C:" + s + "my.dir" + s + "LRE1A2B.bat"},
      {"C:" + s + "my.dir" + s + "LRE1A2B", "C:" + s + "my.dir" + s + "LRE1A2B.bat"},
      {"LRE1.tmp", "LRE1.bat"},
  };
  for (const Case& c : cases) EXPECT_EQ(batchFileNameFor(c.temp), c.batch) << c.temp;
}

}  // namespace
}  // namespace vd
