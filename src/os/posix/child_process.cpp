/*
 * Starts children with posix_spawn from a Windows-style command line: startChild splits it by the
 * C run-time rules, finds the program by its first word, fills a SpawnSetup with signal, directory
 * and stream actions, and wraps the pid in a ProcessHandle. pollExit and waitForExit reap the
 * child once and keep its status in the handle. A handle destroyed while its child still runs
 * hands the wait to a detached thread.
 */
#include "os/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <thread>
#include <vector>

#include "os/crt_command_line.h"
#include "os/posix/posix_handles.h"
#include "os/posix/program_search.h"

// The launcher's own environment, passed whole to every child.
extern char** environ;

namespace vd::os {
namespace {

int exitCodeOf(int status) {
  // A child killed by a signal reports 128 plus its number, as shells do: SIGKILL (9) gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

// A wait interrupted by a signal handler fails with EINTR and is retried, so only real failures
// reach the caller.
pid_t waitRetrying(pid_t pid, int* status, int options) {
  pid_t result;
  do {
    result = waitpid(pid, status, options);
  } while (result < 0 && errno == EINTR);
  return result;
}

// The file actions and attributes of one spawn, released however the spawn ends.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions_);
    posix_spawnattr_init(&attributes_);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attributes_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // Whatever this thread blocks or the launcher ignores, the child starts with the defaults.
  void resetSignals() {
    sigset_t none, broken;
    sigemptyset(&none);
    sigemptyset(&broken);
    // Only SIGPIPE is reset by name: an ignored disposition survives exec, while caught signals
    // are reset by exec anyway.
    sigaddset(&broken, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setsigdefault(&attributes_, &broken);
    // Without these flags posix_spawn would apply neither the mask nor the default set.
    posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  void changeDirectory(const std::string& directory) {
    // The change happens in the child before exec, so the launcher's own directory stays.
    posix_spawn_file_actions_addchdir_np(&actions_, directory.c_str());
  }
  void redirect(int target, SystemHandle& pipeEnd) {
    posix_spawn_file_actions_adddup2(&actions_, descriptorOf(pipeEnd), target);
  }
  void silenceStandardStreams() {
    posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions_, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions_, 2, "/dev/null", O_WRONLY, 0);
  }
  int spawn(pid_t* pid, const std::string& program, const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // posix_spawn returns an error number rather than setting errno.
    return posix_spawn(pid, program.c_str(), &actions_, &attributes_, argv.data(), environ);
  }

 private:
  posix_spawn_file_actions_t actions_;
  posix_spawnattr_t attributes_;
};

void configureStreams(SpawnSetup& setup, const ChildStart& start) {
  // Both streams must be given for any redirection; with only one, neither is redirected.
  if (start.standardOutput && start.standardError) {
    setup.redirect(1, *start.standardOutput);
    setup.redirect(2, *start.standardError);
  } else if (start.creationFlags & kDetachedProcess) {
    // A detached Windows child has no console to write to; here that means no terminal.
    setup.silenceStandardStreams();
  }
}

}  // namespace

ProcessHandle::~ProcessHandle() {
  if (reaped_) return;
  int status;
  // A nonzero result means the child was reaped just now or waitpid failed; only a still running
  // child (0) needs a waiter.
  if (waitRetrying(pid_, &status, WNOHANG) != 0) return;
  try {
    // The pid is captured by value because the handle is gone when the thread runs.
    std::thread([pid = pid_] {
      int ignored;
      waitRetrying(pid, &ignored, 0);
    }).detach();
  } catch (...) {
    // Without a thread the child stays a zombie until the launcher ends; nothing worse.
  }
}

bool startChild(const ChildStart& start, StartedChild& child) {
  std::vector<std::string> words = parseCrtCommandLine(start.commandLine);
  // An empty or all-blank command line yields no words; EINVAL gives the caller an errno to
  // report.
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
  // argv[0] stays the word as written, while the resolved path is what runs.
  int error = setup.spawn(&pid, *program, words);
  if (error != 0) {
    errno = error;
    return false;
  }
  child.process = ScopedHandle(std::make_unique<ProcessHandle>(pid));
  // No thread handle exists here, so it is left empty.
  child.thread = ScopedHandle();
  return true;
}

std::optional<ExitState> pollExit(SystemHandle& handle) {
  ProcessHandle& process = processOf(handle);
  if (!process.reaped()) {
    int status;
    pid_t result = waitRetrying(process.pid(), &status, WNOHANG);
    if (result < 0) return std::nullopt;
    if (result == 0) return ExitState{};
    // A reaped pid can be waited for only once, so the status is kept for later polls.
    process.setReaped(status);
  }
  return ExitState{true, exitCodeOf(process.status())};
}

bool waitForExit(SystemHandle& handle) {
  ProcessHandle& process = processOf(handle);
  if (process.reaped()) return true;
  int status;
  if (waitRetrying(process.pid(), &status, 0) < 0) return false;
  process.setReaped(status);
  return true;
}

}  // namespace vd::os
