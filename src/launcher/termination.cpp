#include "launcher/termination.h"

#include <atomic>

#include "core/process_wide.h"
#include "os/process.h"
#include "os/signals.h"
#include "platform/temp_files.h"

// POSIX catches the termination signals and watches for them on a thread of its own; Windows
// has them only as a console launcher's Ctrl+C, answered on the system's handler thread (a
// Windows launcher learns of the session's end from its window, and the Windows toolchain's
// threads are not std::thread).
#ifndef _WIN32
#include <thread>
#endif

namespace vd {
namespace {

// Well beyond the child's grace period, the final read of its pipes and a cleanup.
constexpr unsigned kWorkerWindDownMs = 10000;

// Whoever ends the process sets it first, so that the watcher and the main thread's return
// never both act: the one that finds it set stands back.
std::atomic<bool> ending{false};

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

// After the first termination signal: the worker winds down and is given time to clean up and
// end the process; one that does not is not waited for.
void answerSignal() {
  if (ending) return;
  windDown();
  os::sleepMilliseconds(kWorkerWindDownMs);
  if (ending.exchange(true)) return;
  removeTempFiles();
  os::endBySignal(os::terminationSignal());
}

#ifndef _WIN32
void watch() {
  if (os::waitForTerminationSignal()) answerSignal();
}
#endif

}  // namespace

void watchTerminationSignals() {
#ifndef _WIN32
  if (!os::catchTerminationSignals()) return;
  try {
    std::thread(watch).detach();
  } catch (...) {
    // Without the watcher a signal still reaches the child; only a stuck worker is not ended.
  }
#endif
}

void watchConsoleInterrupts() { os::catchConsoleInterrupts(answerSignal); }

int finishProcess(int exitCode) {
  // The watcher is ending the process already: it does not come back here.
  if (ending.exchange(true))
    for (;;) os::sleepMilliseconds(kWorkerWindDownMs);
  int caught = os::terminationSignal();
  if (caught == 0) return exitCode;
  removeTempFiles();
  const TerminationEnd& end = processWide().terminationEnd;
  int signal = end.decided ? end.signal.load() : caught;
  if (signal != 0) os::endBySignal(signal);
  return exitCode;
}

}  // namespace vd
