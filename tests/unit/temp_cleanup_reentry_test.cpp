// The cleanup and what its removal calls out to: the directory walker steps the progress bar
// while the cleanup removes, and the window thread may run a cleanup of its own meanwhile (the
// end of the session). No lock may be held across that step.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "core/process_wide.h"
#include "platform/temp_files.h"
#include "recording_ui.h"
#include "scratch_directory.h"
#include "ui/status.h"

namespace vd {
namespace {

namespace fs = std::filesystem;

// Enough files for the walker to step the bar (it steps every 100).
constexpr int kFilesPerDirectory = 250;

// Runs `onStep` at every progress step, on whichever thread steps.
class SteppingUi : public testing::RecordingUi {
 public:
  std::function<void()> onStep;
  void advanceProgress(int) override {
    ++steps;
    if (onStep) onStep();
  }
  std::atomic<int> steps{0};
};

class TempCleanupReentryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProcessWide();
    fs::create_directories(scratch.file("temp"));
    setTempDirectory(scratch.file("temp"));
    setProgressUi(&ui);
  }
  void TearDown() override {
    setProgressUi(nullptr);
    resetProcessWide();
  }

  std::string filledDirectory() {
    std::string dir = createTempDirectory();
    for (int i = 0; i < kFilesPerDirectory; ++i)
      testing::ScratchDirectory::write(dir + "/f" + std::to_string(i), "x");
    created.push_back(dir);
    return dir;
  }
  bool everythingGone() const {
    for (const std::string& path : created)
      if (fs::exists(path)) return false;
    return fs::is_empty(scratch.file("temp"));
  }

  testing::ScratchDirectory scratch;
  SteppingUi ui;
  std::vector<std::string> created;
};

// A step of the removal that registers a new file and cleans up again, on the same thread,
// finds the lists free: the removal holds no lock.
TEST_F(TempCleanupReentryTest, AProgressStepMayRegisterAndCleanUpAgain) {
  filledDirectory();
  filledDirectory();
  bool reentered = false;
  ui.onStep = [&] {
    if (reentered) return;
    reentered = true;
    created.push_back(createTempFileName());
    cleanupTempFiles();
  };
  cleanupTempFiles();
  EXPECT_TRUE(reentered);
  EXPECT_TRUE(everythingGone());
  EXPECT_TRUE(processWide().tempFiles.files.empty());
  EXPECT_TRUE(processWide().tempFiles.directories.empty());
}

// The window thread's cleanup, begun while the worker's removal is stepping the bar, returns
// only once that removal is over: after it, the process may end.
TEST_F(TempCleanupReentryTest, ASecondCleanupReturnsOnceTheRemovalInFlightIsDone) {
  for (int i = 0; i < 4; ++i) filledDirectory();
  std::atomic<bool> windowStarted{false};
  std::atomic<bool> goneWhenWindowReturned{false};
  std::thread window;
  ui.onStep = [&] {
    if (windowStarted.exchange(true)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));  // a slow removal
      return;
    }
    window = std::thread([&] {
      cleanupTempFiles();
      goneWhenWindowReturned = everythingGone();
    });
  };
  cleanupTempFiles();
  ASSERT_TRUE(window.joinable());
  window.join();
  EXPECT_TRUE(goneWhenWindowReturned);
  EXPECT_TRUE(everythingGone());
  EXPECT_EQ(ui.steps.load(), 4 * (kFilesPerDirectory / 100));  // each walk counts its own files
}

}  // namespace
}  // namespace vd
