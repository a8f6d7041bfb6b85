/*
 * Checks the temporary-file layer against a scratch directory set as the temp root. It covers
 * making LRE*.tmp names and the process-wide lists they are recorded in, cleanup order and what
 * cleanup leaves, forgetting paths, cleanup on two threads, the path handed to removeAtCleanup,
 * and the helpers deletePath, deleteFileOrEmptyDirectory, fileExists, makeDirectoryRemovable and
 * the path queries. What was removed is checked on disk and through the debug log, which gets one
 * line per deleted path, and failures through the log; both are scratch files read back after the
 * calls.
 */
#include "platform/temp_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>

#include "core/exceptions.h"
#include "core/log.h"
#include "core/process_wide.h"
#include "core/text.h"
#include "os/files.h"
#include "platform/file_removal.h"
#include "platform/path_queries.h"
#include "scratch_directory.h"

namespace vd {
namespace {

namespace fs = std::filesystem;

class TempFilesTest : public ::testing::Test {
 protected:
  // The reset comes first so it cannot undo the temp directory set next. The root must already
  // exist, since a missing one makes creation throw.
  void SetUp() override {
    resetProcessWide();
    fs::create_directories(tempRoot());
    setTempDirectory(tempRoot());
  }
  void TearDown() override { resetProcessWide(); }

  std::string tempRoot() const { return scratch.file("temp"); }
  std::string debugLog() const { return scratch.file("debug.txt"); }
  // Switches debug tracing through the process-wide log settings directly; cleanup writes its
  // "Launcher: Deleting ..." lines there when enabled.
  void setDebugLog(bool enabled) {
    processWide().log.debugPath = debugLog();
    processWide().log.debugEnabled = enabled;
  }
  void enableLog() { setLogFile(scratch.file("log.txt")); }
  std::string logText() const { return testing::ScratchDirectory::read(scratch.file("log.txt")); }
  // Splits the debug log into lines so each traced deletion can be compared on its own.
  std::vector<std::string> debugLines() const {
    std::vector<std::string> lines;
    std::istringstream in(testing::ScratchDirectory::read(debugLog()));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Sorted, so comparisons do not depend on the order in which the directory is listed.
  std::vector<std::string> tempEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tempRoot()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  testing::ScratchDirectory scratch;
};

// The layer's names start with LRE and end with .tmp.
bool isLreName(const std::string& path) {
  std::string name = fs::path(path).filename().string();
  return name.starts_with("LRE") && name.ends_with(".tmp");
}

// The expected message comes from the same resource and must contain the path; both creators throw
// it when the directory is missing.
TEST_F(TempFilesTest, MissingTempDirectoryNamesThePath) {
  const std::string missing = scratch.file("no-such-dir");
  setTempDirectory(missing);
  const std::string expected = formatResource(kStrTempDirMissing, {missing});
  ASSERT_NE(expected.find(missing), std::string::npos);
  for (auto create : {&createTempDirectory, &createTempFileName}) {
    try {
      create();
      FAIL() << "no exception";
    } catch (const LauncherException& e) {
      EXPECT_EQ(e.message(), expected);
    }
  }
  // A file is not a directory either.
  testing::ScratchDirectory::write(missing, "x");
  // tempDirectory itself throws when the path names a regular file.
  EXPECT_THROW(tempDirectory(), LauncherException);
}

// With no directory set after the reset, tempDirectory gives an existing directory that ends with
// the path separator.
TEST_F(TempFilesTest, SystemTempDirectoryIsTheDefault) {
  resetProcessWide();
  std::string dir = tempDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), os::kPathSeparator);
  EXPECT_TRUE(fs::is_directory(dir));
}

// Each created path sits directly in the root. Directories start empty and files with size 0, and
// each is recorded in its own list in creation order.
TEST_F(TempFilesTest, FreshNamesBelowTheTempDirectory) {
  std::string first = createTempDirectory();
  std::string second = createTempDirectory();
  std::string file = createTempFileName();
  EXPECT_NE(first, second);
  for (const std::string& path : {first, second, file}) {
    EXPECT_TRUE(isLreName(path)) << path;
    EXPECT_EQ(parentDirectory(path), tempRoot());
  }
  EXPECT_TRUE(fs::is_directory(first) && fs::is_empty(first));
  EXPECT_TRUE(fs::is_regular_file(file) && fs::file_size(file) == 0);
  EXPECT_EQ(processWide().tempFiles.directories, (std::vector<std::string>{first, second}));
  EXPECT_EQ(processWide().tempFiles.files, std::vector<std::string>{file});
}

// Cleanup walks each list from its newest entry back and removes all directories before any file.
// A directory goes with its contents, as older's inside.txt shows.
TEST_F(TempFilesTest, CleanupRemovesNewestFirstDirectoriesBeforeFiles) {
  setDebugLog(true);
  std::string olderFile = createTempFileName();
  std::string older = createTempDirectory();
  std::string newer = createTempDirectory();
  std::string newerFile = createTempFileName();
  testing::ScratchDirectory::write(older + "/inside.txt", "data");
  cleanupTempFiles();
  EXPECT_EQ(debugLines(), (std::vector<std::string>{
                              "Launcher: Deleting dir: " + newer,
                              "Launcher: Deleting dir: " + older,
                              "Launcher: Deleting file: " + newerFile,
                              "Launcher: Deleting file: " + olderFile,
                          }));
  EXPECT_TRUE(tempEntries().empty());
  EXPECT_TRUE(processWide().tempFiles.directories.empty());
  EXPECT_TRUE(processWide().tempFiles.files.empty());
}

// Only recorded paths are removed; entries already in the root stay untouched.
TEST_F(TempFilesTest, CleanupLeavesWhatWasThereBefore) {
  testing::ScratchDirectory::write(tempRoot() + "/before.txt", "keep");
  fs::create_directories(tempRoot() + "/before-dir");
  createTempDirectory();
  createTempFileName();
  cleanupTempFiles();
  EXPECT_EQ(tempEntries(), (std::vector<std::string>{"before-dir", "before.txt"}));
  EXPECT_EQ(testing::ScratchDirectory::read(tempRoot() + "/before.txt"), "keep");
}

TEST_F(TempFilesTest, WithoutDebugLogNothingIsTraced) {
  setDebugLog(false);
  createTempDirectory();
  cleanupTempFiles();
  EXPECT_FALSE(fs::exists(debugLog()));
}

// Read-only files, and a read-only directory kept enterable by owner_exec, inside a created
// directory do not stop its removal.
TEST_F(TempFilesTest, ReadOnlyEntriesAreRemoved) {
  std::string dir = createTempDirectory();
  std::string file = dir + "/readonly.txt";
  std::string inner = dir + "/sealed";
  testing::ScratchDirectory::write(file, "x");
  fs::create_directories(inner);
  testing::ScratchDirectory::write(inner + "/deep.txt", "x");
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
  fs::permissions(file, readOnly);
  fs::permissions(inner + "/deep.txt", readOnly);
  fs::permissions(inner, readOnly | fs::perms::owner_exec);
  cleanupTempFiles();
  EXPECT_FALSE(fs::exists(dir));
}

// A name is LRE, eight upper-case hex digits and .tmp, so 3 + 8 + 4 = 15 characters, and
// find_first_not_of from offset 3 must first stop at 11, the dot. All 50 names must differ.
TEST_F(TempFilesTest, NamesAreRandomUpperCaseHexOfEightDigits) {
  std::set<std::string> names;
  for (int i = 0; i < 50; ++i) {
    std::string name = fs::path(createTempFileName()).filename().string();
    EXPECT_EQ(name.size(), 15u) << name;
    EXPECT_EQ(name.find_first_not_of("0123456789ABCDEF", 3), 11u) << name;
    EXPECT_TRUE(isLreName(name)) << name;
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 50u);
}

// Another user may fill the temporary directory with every name of a 16-bit sequence.
TEST_F(TempFilesTest, TakenSixteenBitNamesDoNotStopCreation) {
  char name[16];
  // LRE1.tmp through LREFFFF.tmp have at most four digits, so they fit the 16-byte buffer and can
  // never equal an eight-digit name. Creation still succeeds, and cleanup leaves all 65535 foreign
  // files.
  for (unsigned n = 1; n <= 0xFFFF; ++n) {
    std::snprintf(name, sizeof name, "LRE%X.tmp", n);
    std::FILE* f = std::fopen((tempRoot() + "/" + name).c_str(), "w");
    ASSERT_TRUE(f) << name;
    std::fclose(f);
  }
  std::string dir = createTempDirectory();
  std::string file = createTempFileName();
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(fs::is_regular_file(file));
  cleanupTempFiles();
  EXPECT_EQ(tempEntries().size(), 0xFFFFu);
}

// A program run from a temporary directory may leave a directory nobody may list or change.
TEST_F(TempFilesTest, ADirectoryWithoutPermissionsIsStillRemoved) {
  // Both nested directories lose every permission, so they can be neither listed nor entered, yet
  // cleanup still removes the whole tree.
  std::string dir = createTempDirectory();
  fs::create_directories(dir + "/sealed/deeper");
  testing::ScratchDirectory::write(dir + "/sealed/inside.txt", "x");
  testing::ScratchDirectory::write(dir + "/sealed/deeper/more.txt", "x");
  fs::permissions(dir + "/sealed/deeper", fs::perms::none);
  fs::permissions(dir + "/sealed", fs::perms::none);
  cleanupTempFiles();
  EXPECT_FALSE(fs::exists(dir));
}

// makeDirectoryRemovable adds the owner's rights to those already set (group_read stays) and
// returns true, also when nothing is missing. Through a symlink, on a regular file or on a missing
// path it returns false, and the unchanged target shows that the link was not followed.
TEST_F(TempFilesTest, MakingADirectoryRemovableGivesTheOwnerItsRightsNotThroughALink) {
  std::string dir = scratch.file("locked");
  fs::create_directories(dir);
  fs::permissions(dir, fs::perms::group_read);
  EXPECT_TRUE(os::makeDirectoryRemovable(dir));
  EXPECT_EQ(fs::status(dir).permissions(), fs::perms::owner_all | fs::perms::group_read);
  EXPECT_TRUE(os::makeDirectoryRemovable(dir));  // nothing left to add

  fs::permissions(dir, fs::perms::none);
  fs::create_directory_symlink(dir, scratch.file("link"));
  EXPECT_FALSE(os::makeDirectoryRemovable(scratch.file("link")));
  EXPECT_EQ(fs::status(dir).permissions(), fs::perms::none);
  testing::ScratchDirectory::write(scratch.file("file"), "x");
  EXPECT_FALSE(os::makeDirectoryRemovable(scratch.file("file")));
  EXPECT_FALSE(os::makeDirectoryRemovable(scratch.file("missing")));
  // Gives the owner its rights back so the locked directory can be removed afterwards.
  fs::permissions(dir, fs::perms::owner_all);
}

// A forgotten path leaves its list and survives cleanup. File paths are matched ignoring case, as
// the upper-cased name shows, and forgetting a path never recorded changes nothing.
TEST_F(TempFilesTest, ForgottenPathsOutliveTheRun) {
  std::string kept = createTempDirectory();
  std::string removed = createTempDirectory();
  std::string keptFile = createTempFileName();
  std::string upper = keptFile;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  forgetTempDirectory(kept);
  forgetTempFile(upper);  // compared ignoring case
  forgetTempFile(scratch.file("never-registered"));
  EXPECT_EQ(processWide().tempFiles.directories, std::vector<std::string>{removed});
  EXPECT_TRUE(processWide().tempFiles.files.empty());
  cleanupTempFiles();
  EXPECT_TRUE(fs::exists(kept));
  EXPECT_TRUE(fs::exists(keptFile));
  EXPECT_FALSE(fs::exists(removed));
}

// Only the first case-insensitive match is dropped: "B" goes, and the later exact "b" stays.
TEST_F(TempFilesTest, ForgettingRemovesOnlyTheFirstEqualEntry) {
  processWide().tempFiles.files = {"a", "B", "b"};
  forgetTempFile("b");
  EXPECT_EQ(processWide().tempFiles.files, (std::vector<std::string>{"a", "b"}));
}

// Cleanup runs on two threads at once over 20 directories and 20 files. The debug log must hold
// exactly 40 lines, all different, so no path was deleted twice.
TEST_F(TempFilesTest, TwoThreadsCleaningUpRemoveEachEntryOnce) {
  setDebugLog(true);
  std::set<std::string> created;
  for (int i = 0; i < 20; ++i) {
    std::string dir = createTempDirectory();
    for (int j = 0; j < 5; ++j) testing::ScratchDirectory::write(dir + "/f" + std::to_string(j), "x");
    created.insert(dir);
    created.insert(createTempFileName());
  }
  std::thread window([] { cleanupTempFiles(); });
  cleanupTempFiles();
  window.join();
  EXPECT_TRUE(tempEntries().empty());
  std::vector<std::string> lines = debugLines();
  EXPECT_EQ(lines.size(), created.size());
  EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), created.size());
}

// The path given to removeAtCleanup is removed together with its now-empty parent x, but not with
// the grandparent. The second cleanup finds the request used up and leaves the recreated file.
TEST_F(TempFilesTest, CleanupRemovesTheLauncherOnceWhenOrigWasGiven) {
  fs::create_directories(scratch.file("outer/x"));
  std::string launcher = scratch.file("outer/x/setup");
  testing::ScratchDirectory::write(launcher, "exe");
  removeAtCleanup(launcher);
  cleanupTempFiles();
  EXPECT_FALSE(fs::exists(launcher));
  EXPECT_FALSE(fs::exists(scratch.file("outer/x")));
  EXPECT_TRUE(fs::exists(scratch.file("outer")));

  // A second cleanup (the window thread's) does not do it again.
  fs::create_directories(scratch.file("outer/x"));
  testing::ScratchDirectory::write(launcher, "exe");
  cleanupTempFiles();
  EXPECT_TRUE(fs::exists(launcher));
}

// Without a removeAtCleanup call, cleanup leaves a file outside the lists alone.
TEST_F(TempFilesTest, LauncherStaysWithoutOrig) {
  std::string launcher = scratch.file("setup");
  testing::ScratchDirectory::write(launcher, "exe");
  cleanupTempFiles();
  EXPECT_TRUE(fs::exists(launcher));
}

// The guard cleans up when it is destroyed, here while the throw unwinds the scope.
TEST_F(TempFilesTest, GuardCleansUpWhenTheScopeEndsByAnException) {
  std::string dir;
  try {
    TempFilesCleanup cleanup;
    dir = createTempDirectory();
    throw LauncherException("run failed");
  } catch (const LauncherException&) {
  }
  EXPECT_FALSE(fs::exists(dir));
}

// deletePath removes a whole tree but does not follow a directory symlink inside it: the link goes
// and the target's file stays. A missing path is not an error and writes nothing to the log.
TEST_F(TempFilesTest, DeletePathHandlesFilesTreesAndMissingPaths) {
  std::string tree = scratch.file("tree");
  fs::create_directories(tree + "/a/b/c");
  fs::create_directories(tree + "/empty");
  testing::ScratchDirectory::write(tree + "/a/b/c/deep.txt", "x");
  testing::ScratchDirectory::write(tree + "/top.txt", "x");
  std::string outside = scratch.file("outside");
  fs::create_directories(outside);
  testing::ScratchDirectory::write(outside + "/precious.txt", "x");
  fs::create_directory_symlink(outside, tree + "/a/link");

  deletePath(tree);
  EXPECT_FALSE(fs::exists(tree));
  EXPECT_TRUE(fs::exists(outside + "/precious.txt"));

  std::string file = scratch.file("single.txt");
  testing::ScratchDirectory::write(file, "x");
  deletePath(file);
  EXPECT_FALSE(fs::exists(file));

  enableLog();
  deletePath(scratch.file("missing"));
  EXPECT_FALSE(fs::exists(scratch.file("log.txt")));
}

// Removing a non-empty directory fails and logs a warning with the path and the system text for
// ENOTEMPTY; once its file is gone the same call succeeds.
TEST_F(TempFilesTest, FailedRemovalIsLoggedAsWarning) {
  enableLog();
  std::string dir = scratch.file("full");
  fs::create_directories(dir);
  testing::ScratchDirectory::write(dir + "/x", "x");
  EXPECT_FALSE(deleteFileOrEmptyDirectory(dir));
  EXPECT_EQ(logText(), "------------------\nWARNING: Could not delete " + dir + " :  " +
                           systemErrorText(ENOTEMPTY) + "\n");
  EXPECT_TRUE(deleteFileOrEmptyDirectory(dir + "/x"));
  EXPECT_TRUE(deleteFileOrEmptyDirectory(dir));
}

// A missing file or a missing parent counts as absent and is not logged. A directory gives EISDIR,
// which is logged as a bare line and also reads as false.
TEST_F(TempFilesTest, FileExistence) {
  enableLog();
  std::string file = scratch.file("there.txt");
  testing::ScratchDirectory::write(file, "x");
  EXPECT_TRUE(fileExists(file));
  EXPECT_FALSE(fileExists(scratch.file("absent.txt")));
  EXPECT_FALSE(fileExists(scratch.file("absent/below.txt")));
  EXPECT_FALSE(fs::exists(scratch.file("log.txt")));
  // Anything else is logged as a plain line and counts as absent.
  EXPECT_FALSE(fileExists(scratch.path().string()));
  EXPECT_EQ(logText(), "------------------\n" + systemErrorText(EISDIR) + "\n");
}

// The path is cut at its last separator: "dir/" gives "dir", while "/top", "name.exe" and the
// empty path give an empty string.
TEST(PathQueriesTest, ParentDirectory) {
  const std::string s(1, os::kPathSeparator);
  struct Case {
    std::string path, parent;
  };
  const Case cases[] = {
      {"C:" + s + "Work" + s + "x" + s + "setup.exe", "C:" + s + "Work" + s + "x"},
      {"dir" + s, "dir"},
      {s + "top", ""},
      {"name.exe", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(parentDirectory(c.path), c.parent) << c.path;
}

// Here an existing path comes back unchanged, blank included, and a missing path gives an empty
// string.
TEST(PathQueriesTest, ShortPathOfExistingPathOnly) {
  testing::ScratchDirectory scratch;
  std::string file = scratch.file("long name.txt");
  testing::ScratchDirectory::write(file, "x");
  EXPECT_EQ(shortPathName(file), file);
  EXPECT_EQ(shortPathName(scratch.file("missing")), "");
}

}  // namespace
}  // namespace vd
