/*
 * Tests how runWorker ends a run. A window stub logs stopTimers into the same call list as the
 * RecordingUi, so a test can see that the timers stop before the last launch's standard-error text
 * is shown. The fixture resets process-wide state around each test and seeds that error text for
 * showedLaunchError to look for. A separate table fixes which result and kind pairs
 * showsLaunchErrorOutput shows.
 */
#include "launcher/worker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/command_line_arguments.h"
#include "core/process_wide.h"
#include "launcher/launcher_run.h"
#include "platform/temp_files.h"
#include "recording_ui.h"
#include "scratch_directory.h"
#include "ui/status.h"

namespace vd {
namespace {

// Stopping the timers is recorded among the UI's calls, so that the order shows.
class RecordingWindow : public WorkerWindow {
 public:
  explicit RecordingWindow(testing::RecordingUi& ui) : ui_(ui) {}
  void stopTimers() override { ui_.calls.push_back("stopTimers"); }

 private:
  testing::RecordingUi& ui_;
};

class WorkerTest : public ::testing::Test {
 protected:
  // Resetting first keeps a previous test's exit code or UI from leaking in; the seeded error text
  // is what a shown launch error must carry.
  void SetUp() override {
    resetProcessWide();
    setProgressUi(&ui);
    launcherRun.lastLaunch.standardError = "Exception in thread main";
  }
  void TearDown() override { resetProcessWide(); }

  int run(std::vector<std::string> args) {
    CommandLineArguments arguments(std::move(args));
    return runWorker(launcherRun, arguments, window);
  }
  bool showedLaunchError() const {
    return std::count(ui.calls.begin(), ui.calls.end(),
                      "showMessage(Exception in thread main)") > 0;
  }

  testing::RecordingUi ui;
  // Declared after ui: members initialise in declaration order, so ui already exists when window
  // binds its reference to it.
  RecordingWindow window{ui};
  LauncherRun launcherRun;
};

// Output is hidden only for result 0, or for result 1000 with kind 0 or 2; every other pair shows
// it, including result 1000 with kinds 1, -1 and 3, and results such as -1000 or 999.
TEST(LaunchErrorOutputTest, FailedRunsShowItExceptReportedFailuresOfWizardKinds) {
  struct Case {
    int result;
    int kind;
    bool shown;
  };
  const Case cases[] = {
      {0, 0, false},     {0, 1, false},     {1000, 0, false},  {1000, 2, false},
      {1000, 1, true},   {1000, -1, true},  {1000, 3, true},   {-1, 0, true},
      {42, 2, true},     {999, 0, true},    {-1000, 0, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.shown, showsLaunchErrorOutput(c.result, c.kind))
        << "result " << c.result << ", kind " << c.kind;
}

TEST_F(WorkerTest, ASuccessfulRunShowsNoLaunchError) {
  EXPECT_EQ(0, run({"launcher.exe", "-vd:version"}));
  EXPECT_EQ(0, processWide().exitCode);
  EXPECT_FALSE(showedLaunchError());
  EXPECT_EQ("stopTimers", ui.calls.back());
}

// The timers stop before the last launch's error output is shown.
TEST_F(WorkerTest, AFailedRunShowsTheLaunchErrorAfterStoppingTheTimers) {
  EXPECT_EQ(-1, run({"launcher.exe", "-vd:log"}));
  EXPECT_EQ(-1, processWide().exitCode);
  ASSERT_GE(ui.calls.size(), 2u);
  // stopTimers must be the second-to-last call, leaving only the shown launch error after it.
  EXPECT_EQ("stopTimers", ui.calls[ui.calls.size() - 2]);
  EXPECT_TRUE(showedLaunchError());
}

TEST_F(WorkerTest, SilentFailureShowsNothing) {
  EXPECT_EQ(-1, run({"launcher.exe", "-vd:silent", "-vd:log"}));
  EXPECT_FALSE(showedLaunchError());
}

// With no arguments the worker returns 0 without touching the UI or the window, not even to stop
// the timers.
TEST_F(WorkerTest, AnEmptyArgumentListRunsNothing) {
  EXPECT_EQ(0, run({}));
  EXPECT_TRUE(ui.calls.empty());
}

// A directory made through createTempDirectory before the run is gone after it, even on a silent
// run.
TEST_F(WorkerTest, CleansUpAfterTheRun) {
  testing::ScratchDirectory scratch;
  setTempDirectory(scratch.path().string());
  std::string directory = createTempDirectory();
  ASSERT_TRUE(std::filesystem::is_directory(directory));
  run({"launcher.exe", "-vd:silent", "-vd:version"});
  EXPECT_FALSE(std::filesystem::exists(directory));
}

}  // namespace
}  // namespace vd
