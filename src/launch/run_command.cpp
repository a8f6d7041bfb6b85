#include "launch/run_command.h"

#include <array>
#include <cstring>

#include "core/exceptions.h"
#include "core/text.h"
#include "launch/captured_stream.h"
#include "os/process.h"
#include "ui/status.h"

namespace vd {
namespace {

using os::PipeStatus;

constexpr unsigned kPollPauseMs = 100;
constexpr unsigned kFinalPauseMs = 500;
constexpr size_t kReadBlock = 4096;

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

// Reads what is waiting in the pipe, at most one block; never blocks. Returns the bytes read.
size_t drainPipe(const os::PipeEnd& readEnd, CapturedStream& stream) {
  os::PipeResult waiting = os::bytesWaiting(readEnd);
  if (waiting.status == PipeStatus::kBroken) return 0;
  if (waiting.status == PipeStatus::kFailed) fail("PeekNamedPipe failed  ==>  ");
  if (waiting.bytes == 0) return 0;
  std::array<char, kReadBlock + 2> buffer{};
  os::PipeResult read = os::readPipe(readEnd, buffer.data(), kReadBlock);
  if (read.status == PipeStatus::kFailed) fail("ReadFile failed  ==>  ");
  stepProgress(1);
  if (read.status == PipeStatus::kBroken) return 0;
  // The sinks hold text: a chunk ends at its first NUL byte.
  stream.append(std::string_view(buffer.data(), strnlen(buffer.data(), read.bytes)));
  return read.bytes;
}

os::ChildProcess startChild(const os::ChildStart& start) {
  os::ChildProcess child;
  if (!os::startChild(start, child)) fail("CreateProcess failed  ==>  ");
  return child;
}

int plainRun(const std::string& commandLine, const std::string& workingDirectory,
             uint32_t flags, bool wait) {
  os::ChildProcess child = startChild({commandLine, workingDirectory, flags});
  if (!wait) return 0;
  if (!os::waitForExit(child))
    fail("CreateProcess unable to wait for completion ==> ");
  return exitStateOf(child).code;
}

os::Pipe createPipe() {
  os::Pipe pipe;
  if (!os::createPipe(pipe)) fail("");
  return pipe;
}

int capturedRun(const std::string& commandLine, const std::string& workingDirectory,
                uint32_t flags, std::string* stdOutSink, std::string* stdErrSink) {
  os::Pipe out = createPipe();
  os::Pipe err = createPipe();
  os::ChildProcess child = startChild(
      {commandLine, workingDirectory, flags, &out.writeEnd, &err.writeEnd});
  // Only the child may hold the write ends now, so that its exit breaks the pipes.
  out.writeEnd.close();
  err.writeEnd.close();

  CapturedStream outStream(stdOutSink, "standard output");
  CapturedStream errStream(stdErrSink, "standard error");
  os::ExitState exit;
  size_t outRead = 0;
  size_t errRead = 0;
  // The exit code is polled only after a pass that read nothing, so a busy child is read
  // at full speed; once it has ended the pipes are drained until a pass finds them empty.
  // Without a sink the stream is still drained (and dropped), or a talkative child would
  // fill the pipe and never end.
  do {
    if (!exit.ended && outRead == 0 && errRead == 0) {
      exit = exitStateOf(child);
      os::sleepMilliseconds(kPollPauseMs);
    }
    outRead = drainPipe(out.readEnd, outStream);
    errRead = drainPipe(err.readEnd, errStream);
  } while (!exit.ended || outRead != 0 || errRead != 0);

  child.close();
  os::sleepMilliseconds(kFinalPauseMs);
  out.readEnd.close();
  err.readEnd.close();
  outStream.finish();
  errStream.finish();
  return exit.code;
}

}  // namespace

int runCommand(const std::string& commandLine, const std::string& workingDirectory,
               bool showConsole, bool captureOutput, bool wait, std::string* stdOutSink,
               std::string* stdErrSink, bool newConsole) {
  uint32_t flags = creationFlags(showConsole, newConsole);
  if (!captureOutput) return plainRun(commandLine, workingDirectory, flags, wait);
  return capturedRun(commandLine, workingDirectory, flags, stdOutSink, stdErrSink);
}

}  // namespace vd
