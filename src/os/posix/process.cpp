#include "os/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <utility>
#include <vector>

#include "os/command_line.h"
#include "os/posix/program_search.h"
#include "os/signals.h"

extern char** environ;

namespace vd::os {
namespace {

int exitCodeOf(int status) {
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

pid_t waitRetrying(pid_t pid, int* status, int options) {
  pid_t result;
  do {
    result = waitpid(pid, status, options);
  } while (result < 0 && errno == EINTR);
  return result;
}

// A descriptor that becomes readable once the process has ended, or -1. Called before the child
// is waited for, so the pid cannot name another process yet.
int openProcessDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  (void)pid;
  return -1;
#endif
}

// The file actions and attributes of one spawn, released however the spawn ends. A set-up call
// that fails is not followed by any other: its code is kept and the spawn fails with it, rather
// than start a child whose streams, directory or signals are only partly as asked.
class SpawnSetup {
 public:
  SpawnSetup() {
    step([&] { return posix_spawn_file_actions_init(&actions_); });
    actionsReady_ = error_ == 0;
    step([&] { return posix_spawnattr_init(&attributes_); });
    attributesReady_ = error_ == 0;
  }
  ~SpawnSetup() {
    if (actionsReady_) posix_spawn_file_actions_destroy(&actions_);
    if (attributesReady_) posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // Whatever this thread blocks or the launcher ignores, the child starts with the defaults.
  void resetSignals() {
    sigset_t none, broken;
    sigemptyset(&none);
    sigemptyset(&broken);
    sigaddset(&broken, SIGPIPE);
    step([&] { return posix_spawnattr_setsigmask(&attributes_, &none); });
    step([&] { return posix_spawnattr_setsigdefault(&attributes_, &broken); });
    step([&] {
      return posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    });
  }
  void changeDirectory(const std::string& directory) {
    step([&] { return posix_spawn_file_actions_addchdir_np(&actions_, directory.c_str()); });
  }
  void redirect(int target, const PipeEnd& pipeEnd) {
    step([&] { return posix_spawn_file_actions_adddup2(&actions_, pipeEnd.native(), target); });
  }
  void silenceStandardStreams() {
    step([&] { return posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0); });
    step([&] { return posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0); });
    step([&] { return posix_spawn_file_actions_addopen(&actions_, 2, "/dev/null", O_WRONLY, 0); });
  }
  // The first failed set-up call's code, else the spawn's own.
  int spawn(pid_t* pid, const std::string& program, const std::vector<std::string>& words) {
    if (error_ != 0) return error_;
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    return posix_spawn(pid, program.c_str(), &actions_, &attributes_, argv.data(), environ);
  }

 private:
  template <typename Call>
  void step(Call call) {
    if (error_ == 0) error_ = call();
  }

  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
  bool actionsReady_ = false;
  bool attributesReady_ = false;
  int error_ = 0;
};

void configureStreams(SpawnSetup& setup, const ChildStart& start) {
  if (start.standardOutput && start.standardError) {
    setup.redirect(1, *start.standardOutput);
    setup.redirect(2, *start.standardError);
  } else if (start.creationFlags & kDetachedProcess) {
    // A detached Windows child has no console to write to; here that means no terminal.
    setup.silenceStandardStreams();
  }
}

}  // namespace

void PipeEnd::close() {
  if (!empty()) ::close(release());
}

bool createPipe(Pipe& pipe) {
  // Close-on-exec for both ends: the child gets the write end only through the dup2 onto its
  // standard stream, so no other child inherits it and the end of output is seen on time.
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  pipe.readEnd = PipeEnd(ends[0]);
  pipe.writeEnd = PipeEnd(ends[1]);
  return true;
}

PipeResult bytesWaiting(const PipeEnd& readEnd) {
  int descriptor = readEnd.native();
  // Hang-up first: once the writer is gone no more data can arrive, so an empty pipe after a
  // hang-up is finished.
  pollfd query{descriptor, POLLIN, 0};
  int ready = poll(&query, 1, 0);
  if (ready < 0 && errno != EINTR) return {PipeStatus::kFailed, 0};
  bool hungUp = ready > 0 && (query.revents & (POLLHUP | POLLERR)) != 0;
  int waiting = 0;
  if (ioctl(descriptor, FIONREAD, &waiting) != 0) return {PipeStatus::kFailed, 0};
  if (waiting > 0) return {PipeStatus::kOk, static_cast<size_t>(waiting)};
  return {hungUp ? PipeStatus::kBroken : PipeStatus::kOk, 0};
}

PipeResult readPipe(const PipeEnd& readEnd, char* buffer, size_t size) {
  for (;;) {
    ssize_t count = ::read(readEnd.native(), buffer, size);
    if (count > 0) return {PipeStatus::kOk, static_cast<size_t>(count)};
    if (count == 0) return {PipeStatus::kBroken, 0};
    if (errno != EINTR) return {PipeStatus::kFailed, 0};
  }
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(std::exchange(other.pid_, -1)),
      reaped_(std::exchange(other.reaped_, false)),
      status_(std::exchange(other.status_, 0)),
      pidfd_(std::exchange(other.pidfd_, -1)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    close();
    pid_ = std::exchange(other.pid_, -1);
    reaped_ = std::exchange(other.reaped_, false);
    status_ = std::exchange(other.status_, 0);
    pidfd_ = std::exchange(other.pidfd_, -1);
  }
  return *this;
}

bool ChildProcess::empty() const { return pid_ < 0; }

// A child that was never waited for is reaped in the background once it ends.
void ChildProcess::close() {
  pid_t pid = std::exchange(pid_, -1);
  bool reaped = std::exchange(reaped_, false);
  status_ = 0;
  if (int pidfd = std::exchange(pidfd_, -1); pidfd >= 0) ::close(pidfd);
  if (pid < 0 || reaped) return;
  int status;
  if (waitRetrying(pid, &status, WNOHANG) != 0) return;
  try {
    std::thread([pid] {
      int ignored;
      waitRetrying(pid, &ignored, 0);
    }).detach();
  } catch (...) {
    // Without a thread the child stays a zombie until the launcher ends; nothing worse.
  }
}

bool startChild(const ChildStart& start, ChildProcess& child) {
  std::vector<std::string> words = parseCrtCommandLine(start.commandLine);
  if (words.empty()) {
    errno = EINVAL;
    return false;
  }
  std::optional<std::string> program = findProgram(words[0]);
  if (!program) return false;
  SpawnSetup setup;
  setup.resetSignals();
  if (!start.workingDirectory.empty()) setup.changeDirectory(start.workingDirectory);
  configureStreams(setup, start);
  pid_t pid;
  int error = setup.spawn(&pid, *program, words);
  if (error != 0) {
    errno = error;
    return false;
  }
  child.close();
  child.pid_ = pid;
  child.pidfd_ = openProcessDescriptor(pid);
  return true;
}

std::optional<ExitState> pollExit(ChildProcess& process) {
  if (!process.reaped_) {
    int status;
    pid_t result = waitRetrying(process.pid_, &status, WNOHANG);
    if (result < 0) return std::nullopt;
    if (result == 0) return ExitState{};
    process.reaped_ = true;
    process.status_ = status;
  }
  int status = process.status_;
  return ExitState{true, exitCodeOf(status), WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

bool waitForExit(ChildProcess& process) {
  if (process.reaped_) return true;
  int status;
  if (waitRetrying(process.pid_, &status, 0) < 0) return false;
  process.reaped_ = true;
  process.status_ = status;
  return true;
}

void waitForActivity(const ChildProcess& child, const PipeEnd* const* pipes, size_t count,
                     unsigned maxMilliseconds) {
  if (!child.empty() && child.reaped_) return;
  std::vector<pollfd> watched;
  for (size_t i = 0; i < count; ++i) watched.push_back({pipes[i]->native(), POLLIN, 0});
  if (!child.empty() && child.pidfd_ >= 0) watched.push_back({child.pidfd_, POLLIN, 0});
  // The notice stays readable once a signal came: only a wait begun before that watches it.
  NativeHandle notice = terminationNotice();
  if (notice != kNoNativeHandle && terminationSignal() == 0) watched.push_back({notice, POLLIN, 0});
  uint32_t start = tickMilliseconds();
  for (;;) {
    uint32_t waited = tickMilliseconds() - start;
    if (waited >= maxMilliseconds) return;
    int timeout = static_cast<int>(std::min<uint32_t>(maxMilliseconds - waited, INT_MAX));
    // A signal does not end the wait early; other failures are for the caller's next look.
    if (poll(watched.data(), watched.size(), timeout) >= 0 || errno != EINTR) return;
  }
}

// A child not reaped yet keeps its pid, even as a zombie, so the signal cannot reach another
// process.
bool signalChild(const ChildProcess& child, int signal) {
  if (child.empty() || child.reaped_) return false;
  return kill(child.pid_, signal) == 0;
}

bool killChild(const ChildProcess& child) { return signalChild(child, SIGKILL); }

void writeStandardError(const std::string& text) {
  for (size_t at = 0; at < text.size();) {
    ssize_t count = ::write(STDERR_FILENO, text.data() + at, text.size() - at);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    at += static_cast<size_t>(count);
  }
}

std::string moduleFileName() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return std::string();
  return std::string(buffer, static_cast<size_t>(length));
}

std::optional<std::string> getEnvironmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

void setEnvironmentVariable(const std::string& name, const std::optional<std::string>& value) {
  if (value)
    setenv(name.c_str(), value->c_str(), 1);
  else
    unsetenv(name.c_str());
}

void sleepMilliseconds(unsigned milliseconds) {
  timespec remaining{static_cast<time_t>(milliseconds / 1000),
                     static_cast<long>(milliseconds % 1000) * 1000000L};
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

uint32_t tickMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                               static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

}  // namespace vd::os
