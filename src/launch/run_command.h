#pragma once
#include <string>

namespace vd {

// Runs one command line as a child process and returns its exit code (0 when it does not
// wait). With `captureOutput`, standard output and error are appended to the sinks (either may
// be null). Failures raise LauncherException ("CreateProcess failed  ==>  " ...).
//
// A termination signal (os/signals.h) stops the run instead: a child being waited for gets the
// same signal, is waited for a few seconds more and then killed, and RunTerminated is thrown
// once it has ended; after such a signal no child is started any more.
int runCommand(const std::string& commandLine, const std::string& workingDirectory,
               bool showConsole, bool captureOutput, bool wait, std::string* stdOutSink,
               std::string* stdErrSink, bool newConsole);

// A termination signal stopped the run. Not a LauncherException: no layer reports it or goes
// on; it unwinds to the worker, which ends the launcher as the child ended.
struct RunTerminated {
  // Whether a waited-for child ended because of the signal; its end then decides the
  // launcher's. Otherwise the launcher dies of the caught signal.
  bool childEnded = false;
  int exitCode = 0;  // the child's exit code (128 + signal when a signal killed it)
  // The signal to die of after the cleanup, as a direct run would have: the one that killed
  // the child (the caught one when the launcher had to kill it), 0 when the child exited.
  int signal = 0;
};

}  // namespace vd
