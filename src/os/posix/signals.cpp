#include "os/signals.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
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

// Async-signal-safe: an atomic exchange and a non-blocking write (a full pipe only drops the
// byte, the pipe being readable already).
void onTerminationSignal(int signal) {
  int savedErrno = errno;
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
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted reads and waits go on; the pipe is what wakes a waiter.
  action.sa_flags = SA_RESTART;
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
