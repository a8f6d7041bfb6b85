// runCommand under a termination signal. A caught signal stays for the rest of the process,
// so each case runs in a process of its own (a death test) and reports by its exit code.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include "launch/run_command.h"
#include "os/process.h"
#include "os/signals.h"
#include "scratch_directory.h"

namespace vd {
namespace {

// The case's outcome as an exit code: 100 + the child's code when a child ended, 50 + the
// signal to die of when that is not 0, 1 when nothing was thrown.
[[noreturn]] void runUnderSignal(const std::string& script, bool captured) {
  try {
    runCommand("/bin/sh -c \"" + script + "\"", std::string(), false, captured, true, nullptr,
               nullptr, false);
  } catch (const RunTerminated& terminated) {
    if (terminated.signal != 0) _exit(50 + terminated.signal);
    _exit(terminated.childEnded ? 100 + terminated.exitCode : 0);
  }
  _exit(1);
}

// Sends SIGTERM to this process once `ready` exists.
void terminateWhenReady(const std::string& ready) {
  std::thread([ready] {
    while (!std::filesystem::exists(ready)) os::sleepMilliseconds(10);
    kill(getpid(), SIGTERM);
  }).detach();
}

class RunCommandTerminationTest : public ::testing::TestWithParam<bool> {
 protected:
  std::string ready() const { return scratch.file("ready"); }
  testing::ScratchDirectory scratch;
};

// The child gets the signal and its exit code comes back.
TEST_P(RunCommandTerminationTest, TheChildGetsTheSignalAndDecidesTheEnd) {
  std::string script = "trap 'exit 7' TERM; : > " + ready() + "; while :; do sleep 0.05; done";
  EXPECT_EXIT(
      {
        os::catchTerminationSignals();
        terminateWhenReady(ready());
        runUnderSignal(script, GetParam());
      },
      ::testing::ExitedWithCode(107), "");
}

// A child that the signal killed makes the launcher die of that signal.
TEST_P(RunCommandTerminationTest, AChildKilledByTheSignalPassesItOn) {
  std::string script = ": > " + ready() + "; while :; do sleep 0.05; done";
  EXPECT_EXIT(
      {
        os::catchTerminationSignals();
        terminateWhenReady(ready());
        runUnderSignal(script, GetParam());
      },
      ::testing::ExitedWithCode(50 + SIGTERM), "");
}

// A child that ignores the signal is killed after the grace period; the caught signal decides.
TEST_P(RunCommandTerminationTest, AChildIgnoringTheSignalIsKilled) {
  std::string script = "trap '' TERM; : > " + ready() + "; while :; do sleep 0.05; done";
  EXPECT_EXIT(
      {
        os::catchTerminationSignals();
        terminateWhenReady(ready());
        runUnderSignal(script, GetParam());
      },
      ::testing::ExitedWithCode(50 + SIGTERM), "");
}

// Once a signal came no child starts.
TEST_P(RunCommandTerminationTest, NoChildStartsAfterTheSignal) {
  std::string marker = scratch.file("started");
  EXPECT_EXIT(
      {
        os::catchTerminationSignals();
        kill(getpid(), SIGTERM);
        while (os::terminationSignal() == 0) os::sleepMilliseconds(1);
        try {
          runUnderSignal(": > " + marker, GetParam());
        } catch (...) {
        }
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

INSTANTIATE_TEST_SUITE_P(PlainAndCaptured, RunCommandTerminationTest, ::testing::Bool());

}  // namespace
}  // namespace vd
