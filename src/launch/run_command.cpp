#include "launch/run_command.h"

#include <cstring>
#include <vector>

#include "core/exceptions.h"
#include "core/text.h"
#include "launch/captured_stream.h"
#include "os/process.h"
#include "os/signals.h"
#include "ui/status.h"

namespace vd {
namespace {

using os::PipeStatus;

// The longest wait for a running child that has nothing to read.
constexpr unsigned kPollPauseMs = 100;
// How long the pipes are still read after the child ended, for a grandchild that holds them.
constexpr unsigned kFinalPauseMs = 500;
// How long a child that was handed a termination signal may take to end before it is killed.
constexpr unsigned kTerminationGraceMs = 5000;
// A whole default Linux pipe buffer (and the Windows one that createPipe asks for) in one read.
constexpr size_t kReadBlock = 64 * 1024;

[[noreturn]] void fail(const std::string& prefix) {
  throw LauncherException(prefix + lastErrorText());
}

uint32_t creationFlags(bool showConsole, bool newConsole) {
  uint32_t flags = showConsole ? 0 : os::kCreateNoWindow | os::kDetachedProcess;
  if (newConsole) flags |= os::kCreateNewConsole;
  return flags;
}

os::ExitState exitStateOf(os::ChildProcess& process) {
  std::optional<os::ExitState> state = os::pollExit(process);
  if (!state) fail("CreateProcess unable to get exit code for process ==> ");
  return *state;
}

// One captured pipe. Once it has reached end of file it is neither read nor waited on: a
// broken pipe is always ready, and a child that closed one stream but goes on running must not
// make the loop spin.
struct Source {
  const os::PipeEnd* readEnd;
  CapturedStream* stream;
  bool open = true;
};
using Sources = Source[2];

// Reads what is waiting in the pipe, at most one block; never blocks. Returns whether it got
// any bytes.
bool drainPipe(Source& source, std::vector<char>& buffer) {
  os::PipeResult waiting = os::bytesWaiting(*source.readEnd);
  if (waiting.status == PipeStatus::kFailed) fail("PeekNamedPipe failed  ==>  ");
  if (waiting.status == PipeStatus::kBroken) source.open = false;
  if (waiting.status == PipeStatus::kBroken || waiting.bytes == 0) return false;
  os::PipeResult read = os::readPipe(*source.readEnd, buffer.data(), buffer.size());
  if (read.status == PipeStatus::kFailed) fail("ReadFile failed  ==>  ");
  stepProgress(1);
  if (read.status == PipeStatus::kBroken) {
    source.open = false;
    return false;
  }
  // The sinks hold text: a chunk ends at its first NUL byte.
  source.stream->append(std::string_view(buffer.data(), strnlen(buffer.data(), read.bytes)));
  return true;
}

// One pass over the open pipes; whether any of them gave bytes.
bool drainOpen(Sources& sources, std::vector<char>& buffer) {
  bool read = false;
  for (Source& source : sources)
    if (source.open) read = drainPipe(source, buffer) || read;
  return read;
}

bool allClosed(const Sources& sources) { return !sources[0].open && !sources[1].open; }

// Waits at most `maxMilliseconds` for the child to end (unless it is empty) or an open pipe to
// have something to say.
void waitForOpen(const os::ChildProcess& child, const Sources& sources, unsigned maxMilliseconds) {
  const os::PipeEnd* pipes[2];
  size_t count = 0;
  for (const Source& source : sources)
    if (source.open) pipes[count++] = source.readEnd;
  os::waitForActivity(child, pipes, count, maxMilliseconds);
}

// Passes a termination signal that reached the launcher on to the child once, and kills the
// child when it is still running after the grace period. Checked at least every poll pause.
class ChildTermination {
 public:
  void check(const os::ChildProcess& child) {
    int caught = os::terminationSignal();
    if (caught == 0 || killed_) return;
    if (forwarded_ == 0) {
      forwarded_ = caught;
      since_ = os::tickMilliseconds();
      os::signalChild(child, caught);
    } else if (os::tickMilliseconds() - since_ >= kTerminationGraceMs) {
      killed_ = os::killChild(child);
    }
  }

  // Throws RunTerminated when the child ended after a termination signal.
  void endRunIfSignalled(const os::ExitState& exit) const {
    if (forwarded_ == 0) return;
    RunTerminated terminated{true, exit.code, exit.signal};
    if (killed_) terminated.signal = forwarded_;
    throw terminated;
  }

 private:
  int forwarded_ = 0;
  bool killed_ = false;
  uint32_t since_ = 0;
};

// After a termination signal the run only winds down: no new child.
void refuseAfterTermination() {
  if (os::terminationSignal() != 0) throw RunTerminated{};
}

os::ChildProcess startChild(const os::ChildStart& start) {
  refuseAfterTermination();
  os::ChildProcess child;
  if (!os::startChild(start, child)) fail("CreateProcess failed  ==>  ");
  return child;
}

// While it lives, interrupts are the console child's to answer (os/signals.h).
class InterruptTarget {
 public:
  explicit InterruptTarget(const os::ChildProcess* child) : child_(child) {
    if (child_) os::setInterruptTarget(child_);
  }
  ~InterruptTarget() {
    if (child_) os::setInterruptTarget(nullptr);
  }
  InterruptTarget(const InterruptTarget&) = delete;
  InterruptTarget& operator=(const InterruptTarget&) = delete;

 private:
  const os::ChildProcess* child_;
};

// `consoleChild`: a console launcher's child on its console, which takes the launcher's
// standard handles and answers Ctrl+C itself.
int plainRun(const std::string& commandLine, const std::string& workingDirectory, uint32_t flags,
             bool wait, bool consoleChild) {
  os::ChildStart start{commandLine, workingDirectory, flags};
  start.shareStandardHandles = consoleChild;
  os::ChildProcess child = startChild(start);
  if (!wait) return 0;
  InterruptTarget interrupts(consoleChild ? &child : nullptr);
  // Waited for in slices, so that a termination signal reaches the child.
  ChildTermination termination;
  for (;;) {
    std::optional<os::ExitState> exit = os::pollExit(child);
    if (!exit) fail("CreateProcess unable to wait for completion ==> ");
    if (exit->ended) {
      termination.endRunIfSignalled(*exit);
      return exit->code;
    }
    os::waitForActivity(child, nullptr, 0, kPollPauseMs);
    termination.check(child);
  }
}

os::Pipe createPipe() {
  os::Pipe pipe;
  if (!os::createPipe(pipe)) fail("");
  return pipe;
}

int capturedRun(const std::string& commandLine, const std::string& workingDirectory, uint32_t flags,
                std::string* stdOutSink, std::string* stdErrSink) {
  os::Pipe out = createPipe();
  os::Pipe err = createPipe();
  os::ChildProcess child =
      startChild({commandLine, workingDirectory, flags, &out.writeEnd, &err.writeEnd});
  // Only the child may hold the write ends now, so that its exit breaks the pipes.
  out.writeEnd.close();
  err.writeEnd.close();

  CapturedStream outStream(stdOutSink, "standard output");
  CapturedStream errStream(stdErrSink, "standard error");
  Sources sources = {{&out.readEnd, &outStream}, {&err.readEnd, &errStream}};
  std::vector<char> buffer(kReadBlock);
  os::ExitState exit;
  ChildTermination termination;
  // The exit code is polled only after a pass that read nothing, so a busy child is read at
  // full speed; an idle one is waited for until it writes or ends. Without a sink the stream
  // is still drained (and dropped), or a talkative child would fill the pipe and never end.
  while (!exit.ended) {
    termination.check(child);
    if (drainOpen(sources, buffer)) continue;
    exit = exitStateOf(child);
    if (!exit.ended) waitForOpen(child, sources, kPollPauseMs);
  }

  // What the child left in the pipes is read, and so is what a grandchild that inherited them
  // writes, until both break or the time is up.
  child.close();
  uint32_t endedAt = os::tickMilliseconds();
  for (;;) {
    bool read = drainOpen(sources, buffer);
    if (allClosed(sources)) break;
    uint32_t since = os::tickMilliseconds() - endedAt;
    if (since >= kFinalPauseMs) break;
    if (!read) waitForOpen(child, sources, kFinalPauseMs - since);
  }
  out.readEnd.close();
  err.readEnd.close();
  outStream.finish();
  errStream.finish();
  termination.endRunIfSignalled(exit);
  return exit.code;
}

}  // namespace

int runCommand(const std::string& commandLine, const std::string& workingDirectory,
               bool showConsole, bool captureOutput, bool wait, std::string* stdOutSink,
               std::string* stdErrSink, bool newConsole) {
  uint32_t flags = creationFlags(showConsole, newConsole);
  // A child whose output is not captured writes to the launcher's terminal (on POSIX whether
  // or not it asked for a console): the status line keeps off it meanwhile.
  ConsoleChildScope consoleChild(!captureOutput);
  if (!captureOutput) {
    bool consoleLaunch = isConsoleMode() && showConsole && !newConsole;
    return plainRun(commandLine, workingDirectory, flags, wait, consoleLaunch);
  }
  return capturedRun(commandLine, workingDirectory, flags, stdOutSink, stdErrSink);
}

}  // namespace vd
