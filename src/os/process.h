#pragma once
// This process and its children: starting a child process, anonymous pipes to read its output,
// its exit code; the running executable's path, the environment, sleeping. Failures return
// false (or nullopt / kFailed) and leave the system's code in lastErrorCode().
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vd::os {

// An open system object as the backend holds it: a file descriptor on POSIX, a HANDLE on
// Windows (held as void* so that this header needs no <windows.h>).
#ifdef _WIN32
using NativeHandle = void*;
inline constexpr NativeHandle kNoNativeHandle = nullptr;
#else
using NativeHandle = int;
inline constexpr NativeHandle kNoNativeHandle = -1;
#endif

// Creation flags, in the Windows values. The POSIX backend has no consoles: it reads
// kDetachedProcess on a run without pipes as "no terminal" and gives the child /dev/null for
// its standard streams; the other flags do not apply there.
inline constexpr uint32_t kDetachedProcess = 0x00000008;
inline constexpr uint32_t kCreateNewConsole = 0x00000010;
inline constexpr uint32_t kCreateNoWindow = 0x08000000;

// The exit code Windows reports for a process that is still running.
inline constexpr uint32_t kStillActive = 259;

// One end of an anonymous pipe, or nothing. Owns the system's handle and closes it when closed
// or destroyed; closing an empty end does nothing and leaves it empty.
class PipeEnd {
 public:
  PipeEnd() = default;
  explicit PipeEnd(NativeHandle handle) : handle_(handle) {}  // takes over `handle`
  PipeEnd(PipeEnd&& other) noexcept : handle_(other.release()) {}
  PipeEnd& operator=(PipeEnd&& other) noexcept {
    if (this != &other) {
      close();
      handle_ = other.release();
    }
    return *this;
  }
  PipeEnd(const PipeEnd&) = delete;
  PipeEnd& operator=(const PipeEnd&) = delete;
  ~PipeEnd() { close(); }

  bool empty() const { return handle_ == kNoNativeHandle; }
  NativeHandle native() const { return handle_; }
  void close();

 private:
  NativeHandle release() {
    NativeHandle handle = handle_;
    handle_ = kNoNativeHandle;
    return handle;
  }

  NativeHandle handle_ = kNoNativeHandle;
};

struct Pipe {
  PipeEnd readEnd;   // kept by the launcher, not inherited
  PipeEnd writeEnd;  // handed to the child
};

// An anonymous pipe. Windows pipes get a 64 KiB buffer (as Linux pipes have by default), so
// that a talkative child seldom blocks between two reads.
bool createPipe(Pipe& pipe);

struct ChildStart {
  // On Windows the command line as the system takes it (no application name). On POSIX it is
  // split by the C runtime's rules (parseCrtCommandLine); the first word is the program,
  // searched on PATH when it holds no "/".
  std::string commandLine;
  std::string workingDirectory;  // empty: the launcher's current directory
  uint32_t creationFlags = 0;
  // Both set: the child writes its standard output and error to these pipe ends and reads the
  // launcher's standard input. Both null: no standard handles are given.
  const PipeEnd* standardOutput = nullptr;
  const PipeEnd* standardError = nullptr;
  // Without pipes: the child gets the launcher's own standard input, output and error, files
  // and pipes they were redirected to included (a console launcher's child). Windows hands
  // them over explicitly when all three exist; a POSIX child inherits them anyway.
  bool shareStandardHandles = false;
};

struct ExitState {
  bool ended = false;
  // Valid when ended. A POSIX child killed by a signal reports 128 + the signal number, as a
  // shell does.
  int code = static_cast<int>(kStillActive);
  // POSIX: the signal that killed the child; 0 when it exited (always 0 on Windows).
  int signal = 0;
};

// A started child process, or nothing. Closing or destroying it before the child has been
// waited for leaves the child running on its own (a POSIX child is then reaped in the
// background once it ends); closing an empty one does nothing.
class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&& other) noexcept;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess() { close(); }

  bool empty() const;
  void close();

 private:
  friend bool startChild(const ChildStart& start, ChildProcess& child);
  friend std::optional<ExitState> pollExit(ChildProcess& process);
  friend bool waitForExit(ChildProcess& process);
  friend void waitForActivity(const ChildProcess& child, const PipeEnd* const* pipes, size_t count,
                              unsigned maxMilliseconds);
  friend bool signalChild(const ChildProcess& child, int signal);
  friend bool killChild(const ChildProcess& child);
  friend void setInterruptTarget(const ChildProcess* child);

#ifdef _WIN32
  NativeHandle process_ = nullptr;
  NativeHandle thread_ = nullptr;
#else
  int pid_ = -1;
  // Waiting reaps the child, so its status is kept here for later questions.
  bool reaped_ = false;
  int status_ = 0;
  // A descriptor that turns readable when the child ends, so that a wait can include its exit;
  // -1 where the kernel has none (before Linux 5.3).
  int pidfd_ = -1;
#endif
};

// Starts the child with the launcher's environment.
bool startChild(const ChildStart& start, ChildProcess& child);

// Whether the process has ended and its exit code, without blocking. A child that ended with
// the code 259 is reported as ended.
std::optional<ExitState> pollExit(ChildProcess& process);
// Blocks until the process has ended.
bool waitForExit(ChildProcess& process);

enum class PipeStatus { kOk, kBroken, kFailed };

struct PipeResult {
  PipeStatus status = PipeStatus::kOk;
  size_t bytes = 0;
};

// How many bytes wait in the pipe, without removing them. kBroken: the writer has gone and
// nothing is left.
PipeResult bytesWaiting(const PipeEnd& readEnd);
// Reads at most `size` bytes; call it only when bytesWaiting found some, so it never blocks.
PipeResult readPipe(const PipeEnd& readEnd, char* buffer, size_t size);

// Blocks until the child has ended (an empty child is not watched), one of the `count` pipe
// read ends has bytes waiting or is broken, or about `maxMilliseconds` have passed; returns at
// once when one of these holds already. It only waits: pollExit and bytesWaiting tell what
// happened, failures included. Pass only pipes still open, as a broken one is always ready.
// Where the system cannot watch the child (Linux before 5.3) its exit ends the wait only by
// breaking its pipes; Windows looks at the pipes every few milliseconds. The first termination
// signal (os/signals.h) also ends the wait; later waits are no longer cut short by it.
void waitForActivity(const ChildProcess& child, const PipeEnd* const* pipes, size_t count,
                     unsigned maxMilliseconds);

// Passes a termination signal on to a child that has not been waited for yet: POSIX sends it;
// Windows, which has no signals, ends the child with the code 128 + signal. False when the
// child is empty, already reaped, or the system refused.
bool signalChild(const ChildProcess& child, int signal);
// Ends a child that has not been waited for yet at once (SIGKILL; TerminateProcess).
bool killChild(const ChildProcess& child);

// Writes `text` to this process's standard error as it is, unbuffered; nothing when there is
// none. A Windows console gets it converted from the system code page, so that it shows the
// same characters.
void writeStandardError(const std::string& text);

// Full path of the running executable.
std::string moduleFileName();

// The value of an environment variable of this process; nullopt when it is not set.
std::optional<std::string> getEnvironmentVariable(const std::string& name);
// Sets (or, with nullopt, removes) a variable of this process; children inherit it.
void setEnvironmentVariable(const std::string& name, const std::optional<std::string>& value);

// Suspends the calling thread for about `milliseconds`.
void sleepMilliseconds(unsigned milliseconds);

// A millisecond counter that never goes back, for measuring waits. It wraps around: only the
// unsigned difference of two readings means anything.
uint32_t tickMilliseconds();

}  // namespace vd::os
