#include "os/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace vd::os {
namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT};

static_assert(std::atomic<int>::is_always_lock_free,
              "the handler may only touch lock-free atomics");
std::atomic<int> caughtSignal{0};
// The self-pipe: the handler writes a byte that nobody reads, so the read end stays readable
// for every poll that watches it from then on.
std::atomic<int> noticeRead{-1};
std::atomic<int> noticeWrite{-1};

// The console child that answers interrupts: its pid, and its pidfd when there is one, which
// cannot reach another process even once the pid has been reaped and reused.
std::atomic<int> interruptPid{0};
std::atomic<int> interruptPidfd{-1};

// Sent by a process (kill, sigqueue), not by the terminal's driver to the foreground group.
bool sentByProcess(const siginfo_t* info) { return info && info->si_code <= 0; }

// A console child answers SIGINT itself: the terminal's reached it already, one sent to the
// launcher alone is passed on. Async-signal-safe: atomic loads and a system call.
bool interruptGoesToChild(int signal, const siginfo_t* info) {
  if (signal != SIGINT) return false;
  int pid = interruptPid.load();
  if (pid <= 0) return false;
  if (sentByProcess(info)) {
    int pidfd = interruptPidfd.load();
#ifdef SYS_pidfd_send_signal
    if (pidfd >= 0 && syscall(SYS_pidfd_send_signal, pidfd, SIGINT, nullptr, 0) == 0) return true;
#endif
    kill(pid, SIGINT);
  }
  return true;
}

// Async-signal-safe: an atomic exchange and a non-blocking write (a full pipe only drops the
// byte, the pipe being readable already).
void onTerminationSignal(int signal, siginfo_t* info, void*) {
  int savedErrno = errno;
  if (interruptGoesToChild(signal, info)) {
    errno = savedErrno;
    return;
  }
  int none = 0;
  caughtSignal.compare_exchange_strong(none, signal);
  char byte = static_cast<char>(signal);
  ssize_t ignored = write(noticeWrite.load(), &byte, 1);
  (void)ignored;
  errno = savedErrno;
}

bool isIgnored(int signal) {
  struct sigaction current {};
  return sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

bool openNotice() {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  noticeRead = ends[0];
  noticeWrite = ends[1];
  return true;
}

}  // namespace

bool catchTerminationSignals() {
  if (noticeRead >= 0) return true;
  if (!openNotice()) return false;
  struct sigaction action {};
  action.sa_sigaction = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted reads and waits go on; the pipe is what wakes a waiter.
  action.sa_flags = SA_RESTART | SA_SIGINFO;
  bool caught = false;
  for (int signal : kTerminationSignals) {
    if (isIgnored(signal)) continue;
    caught = sigaction(signal, &action, nullptr) == 0 || caught;
  }
  return caught;
}

int terminationSignal() { return caughtSignal.load(); }

NativeHandle terminationNotice() { return noticeRead.load(); }

bool waitForTerminationSignal() {
  int notice = noticeRead.load();
  if (notice < 0) return terminationSignal() != 0;
  pollfd query{notice, POLLIN, 0};
  while (terminationSignal() == 0) {
    if (poll(&query, 1, -1) < 0 && errno != EINTR) return terminationSignal() != 0;
  }
  return true;
}

void setInterruptTarget(const ChildProcess* child) {
  bool running = child && !child->empty() && !child->reaped_;
  interruptPid = 0;
  interruptPidfd = running ? child->pidfd_ : -1;
  interruptPid = running ? child->pid_ : 0;
}

bool catchConsoleInterrupts(void (*)()) { return false; }

void endBySignal(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(128 + signal);
}

}  // namespace vd::os
