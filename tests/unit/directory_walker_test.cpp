/*
 * Tests DirectoryWalker by subclassing it with a walker that records each file it is handed and
 * each directory it is asked about, then walking trees built under a scratch directory. Each test
 * resets process-wide state and sends progress calls to a RecordingUi, so progress steps can be
 * counted from the recorded call strings. Visiting order is checked against the order the system
 * lists subdirectories, because the walker pushes them on a stack. Further tests cover early stops
 * that leave directories on that stack, skipped directories, cancel requests, the progress rate,
 * and directory links that are reported as files but never entered.
 */
#include "platform/directory_walker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/process_wide.h"
#include "os/files.h"
#include "recording_ui.h"
#include "scratch_directory.h"
#include "ui/status.h"

namespace vd {
namespace {

namespace fs = std::filesystem;

// Collects the files it is shown; stops on the file `stopAt` names.
class CollectingWalker : public DirectoryWalker {
 public:
  // Passing `cancellable` through lets a test decide whether a pending cancel request can end the
  // walk. CancelStopsOnlyACancellableWalk shows that a non-cancellable walk ignores the request.
  explicit CollectingWalker(bool cancellable = false) : DirectoryWalker(cancellable) {}

  // Returning true asks the walker to stop. With `stopAt` empty the walker never stops; otherwise
  // the first path ending in `stopAt` ends the walk, after it is recorded. The hook also runs
  // after recording, so a cancel it raises still leaves the current file counted.
  bool onFile(const std::string& path) override {
    files.push_back(path);
    if (onEachFile) onEachFile();
    return !stopAt.empty() && path.ends_with(stopAt);
  }
  // The directory is recorded before the decision, so `asked` lists skipped directories too.
  // Directories arrive with a trailing separator, which is why tests set `skip` to a value such as
  // "skip/".
  bool skipDirectory(const std::string& dir) override {
    asked.push_back(dir);
    return !skip.empty() && dir.ends_with(skip);
  }

  std::vector<std::string> files;
  std::vector<std::string> asked;
  std::string stopAt;
  std::string skip;
  // Lets a test act in the middle of a walk, as the cancel test does after the first file.
  std::function<void()> onEachFile;
};

class DirectoryWalkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first so that a cancel request left by an earlier test cannot end this walk.
    resetProcessWide();
    setProgressUi(&ui);
  }
  void TearDown() override { resetProcessWide(); }

  std::string root() const { return scratch.path().string(); }
  std::string path(const std::string& relative) const { return (scratch.path() / relative).string(); }
  void makeFile(const std::string& relative) {
    fs::create_directories(fs::path(path(relative)).parent_path());
    testing::ScratchDirectory::write(path(relative), "x");
  }
  // Only calls recorded exactly as "advanceProgress(1)" are counted; steps of any other size and
  // other UI calls are ignored.
  int progressSteps() const {
    return static_cast<int>(std::count(ui.calls.begin(), ui.calls.end(), "advanceProgress(1)"));
  }

  testing::ScratchDirectory scratch;
  testing::RecordingUi ui;
};

// The subdirectories of `dir` in the order the system lists them.
std::vector<std::string> listedDirectories(const std::string& dir) {
  std::vector<std::string> names;
  os::DirectoryListing listing(dir + "/");
  os::DirectoryEntry entry;
  // Reads entries until next reports anything but kEntry. The "." and ".." entries are dropped,
  // and bare names are kept, so callers compare against names like "A".
  while (listing.next(entry) == os::DirectoryListing::Step::kEntry)
    if (entry.directory && entry.name != "." && entry.name != "..") names.push_back(entry.name);
  return names;
}

TEST_F(DirectoryWalkerTest, MissingStartDirectoryYieldsNothing) {
  // A missing start with and without a trailing separator both make walk return false and report
  // no files, yet the start path is still recorded as visited.
  for (const std::string& start : {path("missing"), path("missing/deeper/")}) {
    CollectingWalker walker;
    EXPECT_FALSE(walker.walk(start));
    EXPECT_TRUE(walker.files.empty());
    EXPECT_EQ(walker.visited(), std::vector<std::string>{start});
  }
}

TEST_F(DirectoryWalkerTest, LastListedSubdirectoryIsVisitedFirst) {
  makeFile("A/a.txt");
  makeFile("A/inner/deep.txt");
  makeFile("B/b.txt");
  makeFile("top.txt");
  // The expected order depends on how the system lists the root, so it is read here instead of
  // assumed; the assertion pins the subdirectories to exactly A and B.
  std::vector<std::string> listed = listedDirectories(root());
  ASSERT_EQ(listed.size(), 2u);

  CollectingWalker walker;
  // walk returns false when no onFile call asked it to stop. The last-listed directory is taken
  // off the stack first: if A is listed before B, the order is root, B, A, A/inner.
  EXPECT_FALSE(walker.walk(root()));
  // Everything below the first-listed directory comes after the second-listed one.
  std::vector<std::string> expected =
      listed[0] == "A" ? std::vector<std::string>{root(), path("B"), path("A"), path("A/inner")}
                       : std::vector<std::string>{root(), path("A"), path("A/inner"), path("B")};
  EXPECT_EQ(walker.visited(), expected);
  // Files are sorted before the comparison because the order they arrive in also follows the
  // listing order.
  std::vector<std::string> files = walker.files;
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{path("A/a.txt"), path("A/inner/deep.txt"),
                                             path("B/b.txt"), path("top.txt")}));
  // Each directory is offered with a trailing separator.
  EXPECT_EQ(walker.asked[0], root() + "/");
}

TEST_F(DirectoryWalkerTest, StopOnFirstFileLeavesTheStack) {
  makeFile("only.txt");
  makeFile("sub1/x.txt");
  makeFile("sub2/y.txt");
  CollectingWalker walker;
  walker.stopAt = "only.txt";
  // Listing order decides whether the subdirectories were pushed before the file was seen.
  EXPECT_TRUE(walker.walk(root()));
  EXPECT_EQ(walker.files, std::vector<std::string>{path("only.txt")});
  EXPECT_EQ(walker.visited(), std::vector<std::string>{root()});
  // Depending on where only.txt falls in the listing, none, one or both subdirectories were
  // already pushed and remain on the stack unvisited.
  for (const std::string& left : walker.stack())
    EXPECT_TRUE(left == path("sub1") || left == path("sub2")) << left;
}

TEST_F(DirectoryWalkerTest, SkippedDirectoryIsVisitedButNotListed) {
  makeFile("keep/k.txt");
  makeFile("skip/s.txt");
  makeFile("skip/below/t.txt");
  CollectingWalker walker;
  walker.skip = "skip/";
  walker.walk(root());
  EXPECT_EQ(walker.files, std::vector<std::string>{path("keep/k.txt")});
  // Three directories are visited: the root, keep and skip. skip is not listed, so skip/below is
  // never pushed and neither s.txt nor t.txt is reported.
  EXPECT_EQ(walker.visited().size(), 3u);
}

TEST_F(DirectoryWalkerTest, CancelStopsOnlyACancellableWalk) {
  makeFile("a/1.txt");
  makeFile("b/2.txt");
  makeFile("c/3.txt");
  processWide().cancelRequested = true;
  CollectingWalker cancellable(true);
  // With a cancel already requested, a cancellable walk returns false before visiting anything,
  // not even the root.
  EXPECT_FALSE(cancellable.walk(root()));
  EXPECT_TRUE(cancellable.visited().empty());

  CollectingWalker deleting(false);
  deleting.walk(root());
  EXPECT_EQ(deleting.files.size(), 3u);

  // A cancel during the walk ends it after the entry in hand.
  processWide().cancelRequested = false;
  CollectingWalker interrupted(true);
  // The hook raises the cancel after the first file is recorded, so exactly one file is reported
  // and walk returns false.
  interrupted.onEachFile = [] { processWide().cancelRequested = true; };
  EXPECT_FALSE(interrupted.walk(root()));
  EXPECT_EQ(interrupted.files.size(), 1u);
}

TEST_F(DirectoryWalkerTest, ProgressStepsEveryHundredFiles) {
  for (int i = 0; i < 150; ++i) makeFile("one/f" + std::to_string(i));
  for (int i = 0; i < 100; ++i) makeFile("two/f" + std::to_string(i));
  CollectingWalker walker;
  walker.walk(root());
  EXPECT_EQ(walker.files.size(), 250u);
  // The 250 files produce two progress steps, one for each hundred files.
  EXPECT_EQ(progressSteps(), 2);

  // The count starts again with each walk.
  ui.calls.clear();
  // Walking "one" alone finds its 150 files and takes one step. If the count carried on from the
  // 250 of the first walk, it would pass 300 and 400 and take two.
  walker.walk(path("one"));
  EXPECT_EQ(progressSteps(), 1);
}

TEST_F(DirectoryWalkerTest, LinkedDirectoryIsAFileAndNotEntered) {
  makeFile("outside/secret.txt");
  fs::create_directories(path("tree"));
  // The link points outside the walked tree.
  fs::create_directory_symlink(path("outside"), path("tree/link"));
  CollectingWalker walker;
  walker.walk(path("tree"));
  // The link is handed to onFile like a file and is never visited, so secret.txt behind it is not
  // reported.
  EXPECT_EQ(walker.files, std::vector<std::string>{path("tree/link")});
  EXPECT_EQ(walker.visited(), std::vector<std::string>{path("tree")});
}

}  // namespace
}  // namespace vd
