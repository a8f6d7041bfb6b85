#include "os/signals.h"

#include <windows.h>

#include <atomic>
#include <csignal>

namespace vd::os {
namespace {

std::atomic<int> caughtSignal{0};
std::atomic<bool> childAnswers{false};
std::atomic<void (*)()> interruptAction{nullptr};

// Runs on a thread the system starts for the event. Closing the console, logging off and
// shutting down keep the default action.
BOOL WINAPI onConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  if (childAnswers.load()) return TRUE;
  int none = 0;
  if (!caughtSignal.compare_exchange_strong(none, SIGINT)) return TRUE;
  if (void (*action)() = interruptAction.load()) action();
  return TRUE;
}

}  // namespace

// The end of a session reaches a Windows launcher through its window's session messages.
bool catchTerminationSignals() { return false; }

int terminationSignal() { return caughtSignal.load(); }

NativeHandle terminationNotice() { return kNoNativeHandle; }

bool waitForTerminationSignal() { return false; }

void setInterruptTarget(const ChildProcess* child) { childAnswers = child && !child->empty(); }

bool catchConsoleInterrupts(void (*onInterrupt)()) {
  interruptAction = onInterrupt;
  return SetConsoleCtrlHandler(onConsoleControl, TRUE) != 0;
}

void endBySignal(int signal) { ExitProcess(static_cast<UINT>(128 + signal)); }

}  // namespace vd::os
