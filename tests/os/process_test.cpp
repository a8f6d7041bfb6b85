// Child processes through the seam, with this program as the child (see main.cpp): both
// standard streams through pipes, more output than a pipe holds, exit codes including 259 and
// negative ones, the working directory, the inherited environment and start failures.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "os/process.h"
#include "os/text.h"
#include "scratch.h"

namespace vd::os {
namespace {

// Built by appending: GCC 12 warns wrongly (-Wrestrict) about "literal" + std::string.
std::string quoted(const std::string& path) {
  std::string text(1, '"');
  text += path;
  text += '"';
  return text;
}

std::string childCommand(const std::string& arguments) {
  return quoted(moduleFileName()) + " child " + arguments;
}

struct Captured {
  bool started = false;
  std::string out;
  std::string err;
  ExitState exit;
};

// Drains both pipes while the child runs, as the launcher does: a child writing more than a
// pipe holds must not block.
Captured runCaptured(const std::string& arguments, const std::string& directory = "") {
  Captured result;
  Pipe out, err;
  if (!createPipe(out) || !createPipe(err)) {
    ADD_FAILURE() << "createPipe: " << lastErrorCode();
    return result;
  }
  ChildStart start;
  start.commandLine = childCommand(arguments);
  start.workingDirectory = directory;
  start.creationFlags = kCreateNoWindow;
  start.standardOutput = &out.writeEnd;
  start.standardError = &err.writeEnd;
  ChildProcess child;
  result.started = startChild(start, child);
  if (!result.started) return result;
  // The child has its own copies: ours would keep the pipes from ever breaking.
  out.writeEnd.close();
  err.writeEnd.close();

  struct Stream {
    const PipeEnd* readEnd;
    std::string* text;
    bool open = true;
  } streams[] = {{&out.readEnd, &result.out}, {&err.readEnd, &result.err}};
  char buffer[4096];
  while (streams[0].open || streams[1].open) {
    bool read = false;
    for (Stream& s : streams) {
      if (!s.open) continue;
      PipeResult waiting = bytesWaiting(*s.readEnd);
      if (waiting.status == PipeStatus::kFailed) {
        ADD_FAILURE() << "bytesWaiting: " << lastErrorCode();
        return result;
      }
      if (waiting.status == PipeStatus::kBroken) {
        s.open = false;
      } else if (waiting.bytes > 0) {
        PipeResult got = readPipe(*s.readEnd, buffer, sizeof buffer);
        EXPECT_NE(got.status, PipeStatus::kFailed);
        EXPECT_LE(got.bytes, sizeof buffer);
        s.text->append(buffer, got.bytes);
        read = true;
      }
    }
    if (!read) Sleep(1);
  }
  EXPECT_TRUE(waitForExit(child));
  std::optional<ExitState> exit = pollExit(child);
  EXPECT_TRUE(exit);
  if (exit) result.exit = *exit;
  return result;
}

TEST(Win32ChildProcess, ExitCodesComeBackWhole) {
  for (int code : {0, 3, 255, 256, static_cast<int>(kStillActive), -1, -1073741819}) {
    Captured run = runCaptured("exit " + std::to_string(code));
    ASSERT_TRUE(run.started) << lastErrorCode();
    EXPECT_TRUE(run.exit.ended) << code;
    EXPECT_EQ(run.exit.code, code);
  }
}

TEST(Win32ChildProcess, BothStreamsBeyondThePipeBuffer) {
  const size_t count = 300000;
  Captured run = runCaptured("spew " + std::to_string(count));
  ASSERT_TRUE(run.started) << lastErrorCode();
  EXPECT_EQ(run.exit.code, 0);
  EXPECT_EQ(run.out.size(), count + 3);
  EXPECT_EQ(run.out.find_first_not_of('o'), count);
  EXPECT_EQ(run.out.substr(count), "END");
  EXPECT_EQ(run.err, "err");
}

TEST(Win32ChildProcess, WorkingDirectoryAndEnvironment) {
  ostest::ScratchDirectory scratch;
  std::string dir = scratch.path().substr(0, scratch.path().size() - 1);
  Captured run = runCaptured("cwd", dir);
  ASSERT_TRUE(run.started) << lastErrorCode();
  EXPECT_EQ(run.out, dir);

  // The child gets this process's environment as it is when the child starts.
  setEnvironmentVariable("VD_OS_TEST_CHILD", std::string("from the parent"));
  EXPECT_EQ(runCaptured("env VD_OS_TEST_CHILD").out, "from the parent");
  setEnvironmentVariable("VD_OS_TEST_CHILD", std::nullopt);
  EXPECT_EQ(runCaptured("env VD_OS_TEST_CHILD").out, "<unset>");
}

TEST(Win32ChildProcess, PollingSeesARunningChild) {
  ChildStart start;
  start.commandLine = childCommand("sleep 1500");
  start.creationFlags = kDetachedProcess;
  ChildProcess child;
  ASSERT_TRUE(startChild(start, child)) << lastErrorCode();
  EXPECT_FALSE(child.empty());
  std::optional<ExitState> state = pollExit(child);
  ASSERT_TRUE(state);
  EXPECT_FALSE(state->ended);
  ASSERT_TRUE(waitForExit(child));
  state = pollExit(child);
  ASSERT_TRUE(state);
  EXPECT_TRUE(state->ended);
  EXPECT_EQ(state->code, 0);
}

// Long enough that a wait which missed its event would fail the checks after it rather than
// pass by running out of time.
constexpr unsigned kLongWaitMs = 60000;

TEST(Win32ChildProcess, WaitingEndsWithTheChild) {
  struct Case {
    const char* arguments;
    int code;
  } cases[] = {
      {"sleep 300", 0},
      {"exit 259", static_cast<int>(kStillActive)},  // ended, whatever its code says
  };
  for (const Case& c : cases) {
    ChildStart start;
    start.commandLine = childCommand(c.arguments);
    start.creationFlags = kDetachedProcess;
    ChildProcess child;
    ASSERT_TRUE(startChild(start, child)) << lastErrorCode();
    waitForActivity(child, nullptr, 0, kLongWaitMs);
    std::optional<ExitState> state = pollExit(child);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->ended) << c.arguments;
    EXPECT_EQ(state->code, c.code);
  }
}

TEST(Win32ChildProcess, WaitingEndsWithOutputOrABrokenPipe) {
  Pipe out, err;
  ASSERT_TRUE(createPipe(out) && createPipe(err)) << lastErrorCode();
  ChildStart start;
  start.commandLine = childCommand("spew 10");
  start.creationFlags = kCreateNoWindow;
  start.standardOutput = &out.writeEnd;
  start.standardError = &err.writeEnd;
  ChildProcess child;
  ASSERT_TRUE(startChild(start, child)) << lastErrorCode();
  out.writeEnd.close();
  err.writeEnd.close();
  // Only the pipe is watched: the wait must end for its sake.
  const PipeEnd* pipes[] = {&out.readEnd};
  waitForActivity(ChildProcess(), pipes, 1, kLongWaitMs);
  PipeResult waiting = bytesWaiting(out.readEnd);
  EXPECT_TRUE(waiting.status == PipeStatus::kBroken || waiting.bytes > 0);
  EXPECT_TRUE(waitForExit(child));
}

TEST(Win32ChildProcess, StartFailuresReportTheSystemCode) {
  ostest::ScratchDirectory scratch;
  struct Case {
    std::string commandLine;
    std::string directory;
  } cases[] = {
      {quoted(scratch.file("no such program.exe")), ""},
      {childCommand("exit 0"), scratch.file("no such dir")},
  };
  for (const Case& c : cases) {
    ChildStart start;
    start.commandLine = c.commandLine;
    start.workingDirectory = c.directory;
    ChildProcess child;
    SetLastError(0);
    EXPECT_FALSE(startChild(start, child)) << c.commandLine;
    EXPECT_NE(lastErrorCode(), 0u) << c.commandLine;
    EXPECT_TRUE(child.empty());
  }
}

}  // namespace
}  // namespace vd::os
