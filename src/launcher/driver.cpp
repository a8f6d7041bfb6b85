/*
 * Reads the launcher's command line option by option into the run's settings, then opens the
 * archive and runs its instruction program, unless an option has already done the run's work. Each
 * option handler returns how many following arguments it took, so the loop can skip over values,
 * and any argument it does not know becomes an application argument. -vd:extract, -vd:version and
 * -vd:in can turn the instruction program off. A launcher exception from any of these steps ends
 * in a message box, an error log line and -1.
 */
#include "launcher/driver.h"

#include "core/exceptions.h"
#include "core/log.h"
#include "embedded/embedded_files.h"
#include "launcher/input_file.h"
#include "launcher/launcher_run.h"
#include "platform/temp_files.h"
#include "ui/status.h"

namespace vd {
namespace {

constexpr const char* kVersion = "2.52";

// State the option handlers share: result is returned as it stands when the instruction program is
// skipped, and instructionsWanted decides whether the loop goes on to that program.
struct DriverRun {
  LauncherRun& run;
  const std::vector<std::string>& args;
  int result = 0;
  bool instructionsWanted = true;
};

void openArchive(LauncherRun& run, bool load) {
  withContext(messageText(kStrFileIndexFailed), [&] { run.openArchive(load); });
}

void runExtractMode(LauncherRun& run) {
  openArchive(run, false);
  withContext(messageText(kStrExtractFailed), [&] { extractAll(run.archive); });
  putProgress(100);
}

int runInstructionProgram(LauncherRun& run) {
  InstructionInterpreter* program = run.program();
  // With no instruction program loaded, the run's result is -1.
  if (!program) return -1;
  try {
    return program->runInstructions();
  } catch (const InstructionsException& e) {
    // An instructions error is rethrown as a launcher exception carrying its line number, so
    // runDriver shows it and logs it.
    throw LauncherException("Error in instructions. " + e.message() + " Line number (" +
                            std::to_string(e.line()) + ")");
  }
}

// Handles the option at args[i]; returns how many arguments it consumed beyond itself.
size_t handleOption(DriverRun& run, size_t i) {
  LauncherSettings& settings = run.run.settings;
  const std::string& arg = run.args[i];
  // The value is the next argument, whatever it looks like. When the option comes last there is
  // none, and value stays empty.
  bool hasValue = i + 1 < run.args.size();
  const std::string value = hasValue ? run.args[i + 1] : std::string();

  if (arg == "-vd:log") {
    if (!hasValue) {
      run.result = -1;
      messageBox(messageText(kStrLogFileNameMissing));
      return 0;
    }
    setLogFile(value);
    return 1;
  }
  if (arg == "-vd:orig") {
    if (!hasValue) {
      run.result = -1;
      messageBox("Missing original launcher file name.");
      return 0;
    }
    settings.origLauncherFile = value;
    settings.origGiven = true;
    // The outer launcher extracted this one: its file goes when it has exited.
    removeAtCleanup(settings.launcherFile);
    return 1;
  }
  if (arg == "-vd:tempdir") {
    // Without a value, -vd:tempdir, -vd:javahome and the -cp options are ignored, while -vd:log
    // and -vd:orig set the result to -1.
    if (!hasValue) return 0;
    setTempDirectory(value);
    return 1;
  }
  if (arg == "-vd:silent") {
    setSilentMode(true);
    return 0;
  }
  if (arg == "-silent") {
    setSilentMode(true);
    // -silent both silences the launcher and is passed on to the application.
    settings.applicationArgs.push_back("-silent");
    return 0;
  }
  if (arg == "-vd:javahome") {
    if (!hasValue) return 0;
    settings.javaHome = value;
    return 1;
  }
  if (arg == "-vd:extract") {
    runExtractMode(run.run);
    run.instructionsWanted = false;
    return 0;
  }
  if (arg == "-vd:in") {
    if (!hasValue) {
      messageBox(messageText(kStrInputFileNameMissing));
      run.result = -1;
      run.instructionsWanted = false;
      return 0;
    }
    InputFileOutcome outcome = runInputFile(run.run, value);
    // A zero result from the input file leaves any earlier error code in place.
    if (outcome.result != 0) run.result = outcome.result;
    run.instructionsWanted = outcome.instructionsWanted;
    return 1;
  }
  if (arg == "-vd:version") {
    messageBox(kVersion);
    run.instructionsWanted = false;
    return 0;
  }
  if (arg == "-vd:javaconsole") {
    settings.javaConsole = true;
    return 0;
  }
  if (arg == "-accessibility" || arg == "-console") {
    settings.javaConsole = true;
    settings.applicationArgs.push_back("-console");
    return 0;
  }
  if (arg == "-cp:p" || arg == "-cp:a") {
    if (!hasValue) return 0;
    (arg == "-cp:p" ? settings.classPathPrepend : settings.classPathAppend) = value;
    return 1;
  }
  settings.applicationArgs.push_back(arg);
  return 0;
}

int runOptionLoop(LauncherRun& launcherRun, const std::vector<std::string>& args) {
  DriverRun run{launcherRun, args};
  launcherRun.settings.origGiven = false;
  putProgress(0);
  // Consumed values are added to i before ++i. For example, with "-vd:log x", handleOption at i=0
  // returns 1, so the next i is 2 and x is never taken as an application argument.
  for (size_t i = 0; i < args.size(); ++i) i += handleOption(run, i);
  if (!run.instructionsWanted) return run.result;
  openArchive(launcherRun, true);
  run.result = runInstructionProgram(launcherRun);
  putProgress(100);
  return run.result;
}

}  // namespace

int runDriver(LauncherRun& run, const std::vector<std::string>& arguments,
              const std::string& launcherPath) {
  LauncherSettings& settings = run.settings;
  settings.launcherFile = launcherPath;
  // Both start as this launcher's own path, and -vd:orig later replaces origLauncherFile with the
  // outer launcher's file.
  settings.origLauncherFile = launcherPath;
  settings.commandLineArgs.insert(settings.commandLineArgs.end(), arguments.begin(),
                                  arguments.end());
  try {
    return runOptionLoop(run, arguments);
  } catch (const LauncherException& e) {
    messageBox(e.message());
    writeLog(e.message(), kLogError);
    return -1;
  }
}

}  // namespace vd
