#include "launcher/termination.h"

// Only POSIX has termination signals (a Windows launcher learns of the session's end from its
// window), and the Windows toolchain's threads are not std::thread.
#ifdef _WIN32

namespace vd {

void watchTerminationSignals() {}
int finishProcess(int exitCode) { return exitCode; }

}  // namespace vd

#else

#include <mutex>
#include <thread>

#include "core/process_wide.h"
#include "os/process.h"
#include "os/signals.h"
#include "platform/temp_files.h"

namespace vd {
namespace {

// Well beyond the child's grace period, the final read of its pipes and a cleanup.
constexpr unsigned kWorkerWindDownMs = 10000;

// Whoever ends the process holds it, so that the watcher and the main thread's return never
// both act; `ending` tells the other one to stand back. Both outlive every thread.
std::mutex endingLock;
bool ending = false;

void windDown() {
  // Silent first: the worker reports the cancelled step as a failure, which nobody asked to see.
  processWide().silent = true;
  processWide().cancelRequested = true;
}

void removeTempFiles() {
  try {
    cleanupTempFiles();
  } catch (...) {
  }
}

void watch() {
  if (!os::waitForTerminationSignal()) return;
  {
    std::lock_guard<std::mutex> lock(endingLock);
    if (ending) return;
    windDown();
  }
  os::sleepMilliseconds(kWorkerWindDownMs);
  std::lock_guard<std::mutex> lock(endingLock);
  if (ending) return;
  ending = true;
  removeTempFiles();
  os::endBySignal(os::terminationSignal());
}

}  // namespace

void watchTerminationSignals() {
  if (!os::catchTerminationSignals()) return;
  try {
    std::thread(watch).detach();
  } catch (...) {
    // Without the watcher a signal still reaches the child; only a stuck worker is not ended.
  }
}

int finishProcess(int exitCode) {
  {
    std::lock_guard<std::mutex> lock(endingLock);
    ending = true;
  }
  int caught = os::terminationSignal();
  if (caught == 0) return exitCode;
  removeTempFiles();
  const TerminationEnd& end = processWide().terminationEnd;
  int signal = end.decided ? end.signal.load() : caught;
  if (signal != 0) os::endBySignal(signal);
  return exitCode;
}

}  // namespace vd

#endif
