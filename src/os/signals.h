#pragma once
// Termination signals: a request from outside (POSIX SIGTERM, SIGHUP, SIGINT) that the
// launcher end its run in order, its child and its temporary files included. The handlers only
// note the signal and wake whoever waits for it; everything else happens on ordinary threads.
// Windows has no such signals; a console launcher's Ctrl+C and Ctrl+Break count as SIGINT
// (catchConsoleInterrupts), and without it terminationSignal() stays 0.
#include "os/process.h"

namespace vd::os {

// Catches the termination signals that are not ignored (a signal ignored at start, as for a
// background job or under nohup, stays ignored, for the launcher and its children). Returns
// whether anything is caught; call it once, before other threads start.
bool catchTerminationSignals();

// The first termination signal caught, or 0 while none has arrived.
int terminationSignal();

// A handle that turns readable when the first termination signal arrives and stays readable,
// for a poll that must wake up then; kNoNativeHandle when nothing is caught.
NativeHandle terminationNotice();

// Blocks the calling thread until a termination signal has arrived. Returns at once when none
// is caught and none can arrive (false), and when one has arrived already (true).
bool waitForTerminationSignal();

// Console launchers: while a child that shares the launcher's console or terminal runs (set it
// here; null when it has ended), an interrupt is the child's to answer and the launcher goes on
// waiting for it. POSIX: a SIGINT from the terminal, which reached the child too, is not taken
// as a termination signal; one sent to the launcher alone is passed on to the child. Windows:
// the console control handler lets Ctrl+C and Ctrl+Break pass (the child, in the same console
// and process group, gets them itself).
void setInterruptTarget(const ChildProcess* child);

// Windows console launchers: installs the console control handler. Ctrl+C or Ctrl+Break while
// no interrupt target runs becomes the termination signal SIGINT, and `onInterrupt` runs on the
// system's handler thread (it may block; the process may end meanwhile). Later ones are taken
// and dropped. Not a handler that ignores the events, which children would inherit. POSIX:
// nothing to do (catchTerminationSignals catches SIGINT), returns false.
bool catchConsoleInterrupts(void (*onInterrupt)());

// Ends the process as the default action of `signal` would, from any thread: the signal's
// handler is reset, the signal unblocked and raised. Falls back to the exit code 128 + signal
// should the process survive that.
[[noreturn]] void endBySignal(int signal);

}  // namespace vd::os
