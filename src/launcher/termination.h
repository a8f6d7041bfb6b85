#pragma once
// The end of a run that a termination signal (os/signals.h: SIGTERM, SIGHUP, SIGINT) stopped:
// the child gets the signal (launch/run_command.h), the run unwinds, the temporary files go,
// and the launcher ends as a direct run of the child would have: with its exit code, or dying
// of the signal that killed it; dying of the caught signal when no child was running.

namespace vd {

// Catches the termination signals and starts the thread that answers them. It makes the worker
// wind down (the cancel request, and nothing more shown) and, should the worker still not have
// ended well after a child's grace period (it waits for the user, say), removes the temporary
// files itself and ends the process by the signal. Call once, before the entry.
void watchTerminationSignals();

// Console launchers on Windows: Ctrl+C and Ctrl+Break while no console child runs end the run
// as a termination signal does (SIGINT); while one runs they are the child's (os/signals.h).
// Nothing to do on POSIX, where watchTerminationSignals catches SIGINT.
void watchConsoleInterrupts();

// What the executable returns once the entry returned `exitCode`: the code itself, unless a
// termination signal arrived. Then the temporary files are removed (what the worker left) and
// the process returns the child's code or dies of the deciding signal, and does not return.
int finishProcess(int exitCode);

}  // namespace vd
