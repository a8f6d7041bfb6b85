#include "launcher/worker.h"

#include "core/command_line_arguments.h"
#include "core/process_wide.h"
#include "launch/run_command.h"
#include "launcher/driver.h"
#include "launcher/launcher_run.h"
#include "os/process.h"
#include "platform/temp_files.h"
#include "ui/status.h"

namespace vd {
namespace {

// What a kind 0 or 2 launcher's program returns when the application already told the user.
constexpr int kReportedFailure = 1000;

// `result` is set as soon as the driver returns, so that a later failure keeps it.
void runDriverAndReport(LauncherRun& run, const CommandLineArguments& arguments,
                        WorkerWindow& window, int& result) {
  std::string launcherPath = os::moduleFileName();
  TempFilesCleanup cleanup;
  result = runDriver(run, arguments.withoutProgramName(), launcherPath);
  window.stopTimers();
  int kind = run.launcherKind();
  processWide().exitCode = result;
  const std::string& errorOutput = run.lastLaunch.standardError;
  if (showsLaunchErrorOutput(result, kind) && !errorOutput.empty()) messageBox(errorOutput);
}

// The run was stopped by a termination signal; the cleanup has run while it unwound. A child
// that ended because of the signal decides how the launcher ends.
int endOfTerminatedRun(const RunTerminated& terminated, int result) {
  if (!terminated.childEnded) return result;
  TerminationEnd& end = processWide().terminationEnd;
  end.signal = terminated.signal;
  end.decided = true;
  return terminated.exitCode;
}

}  // namespace

bool showsLaunchErrorOutput(int result, int launcherKind) {
  if (result == 0) return false;
  bool quietKind = launcherKind == 0 || launcherKind == 2;
  return !quietKind || result != kReportedFailure;
}

int runWorker(const CommandLineArguments& arguments, WorkerWindow& window) {
  LauncherRun run;
  return runWorker(run, arguments, window);
}

int runWorker(LauncherRun& run, const CommandLineArguments& arguments, WorkerWindow& window) {
  if (arguments.count() == 0) return processWide().exitCode;
  // The driver reports its own failures; anything else escaping it still ends the run
  // cleanly, with the result of a failed start unless the driver had returned.
  int result = -1;
  try {
    runDriverAndReport(run, arguments, window, result);
  } catch (const RunTerminated& terminated) {
    result = endOfTerminatedRun(terminated, result);
  } catch (...) {
  }
  processWide().exitCode = result;
  return result;
}

}  // namespace vd
