/*
 * Runs input-file mode: the file named after -vd:in is parsed as tags, the files it names are
 * loaded, the archive is opened and the file's ACTION is dispatched. SEARCH, SEARCH_ALL,
 * VERIFY_JVM and INSTALL_JVM print their results on standard output one value per line and stop
 * the instruction program from running. RUN_INSTRUCTIONS only lets the driver go on to that
 * program. SHOW_PROGRESS and SHOW_FAIL_MSG, both off by default, decide whether the window shows
 * and whether failures raise a message box.
 */
#include "launcher/input_file.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "core/exceptions.h"
#include "core/log.h"
#include "embedded/embedded_files.h"
#include "instructions/variable_store.h"
#include "jvm/jvm_file_writer.h"
#include "launch/run_command.h"
#include "launcher/installed_jvm_file.h"
#include "launcher/launcher_run.h"
#include "os/files.h"
#include "platform/guarded_files.h"
#include "platform/temp_files.h"
#include "ui/status.h"

namespace vd {
namespace {

struct InputFile {
  TagFile tags;
  bool showProgress = false;
  bool showFailMessage = false;
};

// Drops at most one leading and one trailing quote, each only if present: "C:\a b\in.tag" becomes
// C:\a b\in.tag, and a lone quote becomes empty.
std::string stripQuotes(std::string value) {
  if (!value.empty() && value.front() == '"') value.erase(0, 1);
  if (!value.empty() && value.back() == '"') value.pop_back();
  return value;
}

void parseInputFile(const std::string& value, TagFile& tags) {
  // Every failure here is a launcher exception, which runInputFile prefixes with its own message,
  // shows and rethrows.
  if (value.empty()) throw LauncherException(messageText(kStrCannotOpenInputFile));
  std::string path = stripQuotes(value);
  // "input.tag" sits in a directory that may be shared: a link planted there is refused.
  os::UniqueFile file = openGuardedFile(path, "r");
  if (!file) throw LauncherException(messageText(kStrCannotOpenInputFile));
  writeLog("Loading input file " + value);
  tags.parse(file.get(), path, 0, -1);
  // LOGFILE from the input file redirects the log, and the call is made even when the tag is
  // absent.
  setLogFile(tags.get("LOGFILE"));
}

// Results go to standard output one value per line, for the program that wrote the input file.
// Written with fputs: printf would link the Windows runtime's floating-point formatter.
void printText(const std::string& text) {
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void printNumber(long value) { printText(std::to_string(value)); }

void runSearch(LauncherRun& run, const InputFile& input) {
  // A search that throws a launcher exception prints nothing at all, not even a count of 0.
  try {
    run.jvmCommands().doFindJvm(input.showProgress, input.showFailMessage);
  } catch (const LauncherException&) {
    return;  // doFindJvm has reported it
  } catch (const RunTerminated&) {
    throw;  // a signal ends the run: no results are printed
  } catch (...) {
    writeLog("Unexpected failure in search.", kLogError);
    return;
  }
  // The output is numeric variable 1, which doFindJvm sets to 0 and useMatch sets to 1. A 1 is
  // followed by the JVM home and the jvm file path, taken from string variables 1 and 2.
  int32_t found = getNumericVariable(1);
  printNumber(found);
  if (found == 0) return;
  printText(getStringVariable(1));
  printText(getStringVariable(2));
  // The jvm file is kept after the run so that the program reading this output can still open it.
  forgetTempFile(getStringVariable(2));
}

// Every match, each saved as a jvm file that outlives the run.
std::vector<std::pair<std::string, std::string>> findAllJvmFiles(LauncherRun& run) {
  std::vector<JvmMatch> matches;
  run.jvmSearch().findAllJvms(matches);
  std::vector<std::pair<std::string, std::string>> saved;
  for (const JvmMatch& match : matches) {
    std::string path = writeJvmFile(match);
    forgetTempFile(path);
    saved.emplace_back(match.home, path);
  }
  return saved;
}

void runSearchAll(LauncherRun& run, const InputFile& input) {
  writeLog("Finding all matching JVMs");
  if (input.showProgress) {
    showStatus(kStatusSearching);
    showWindow();
  } else {
    hideWindowAfter(0);
  }
  std::vector<std::pair<std::string, std::string>> saved;
  try {
    saved = findAllJvmFiles(run);
  } catch (const LauncherException& e) {
    std::string text = messageText(kStrSearchAllFailed) + e.message();
    writeLog(text, kLogError);
    if (input.showFailMessage) messageBox(text);
    printNumber(0);
    return;
  }
  // The count comes first, then a home and a path per match; two matches give five lines.
  printNumber(static_cast<long>(saved.size()));
  for (const auto& [home, path] : saved) {
    printText(home);
    printText(path);
  }
}

// Returns the action's result code.
int runVerifyJvm(LauncherRun& run, InputFile& input) {
  std::string file = input.tags.get("VERIFY_JVM_FILE");
  std::string home = input.tags.get("VERIFY_JVM_HOME");
  // Both tags are required. Without them, nothing is printed and the action's result is -1.
  if (file.empty() || home.empty()) {
    writeLog(
        "TO execute the VERIFY_JVM action, you must also provide values in the input file "
        "for VERIFY_JVM_FILE and VERIFY_JVM_HOME.",
        kLogError);
    return -1;
  }
  TagFile jvmFile(file);
  run.jvmCommands().verifyJvmFile(input.showProgress, input.showFailMessage, jvmFile, home);
  // Prints numeric variable 1 as verifyJvmFile left it.
  printNumber(getNumericVariable(1));
  putProgress(100);
  return 0;
}

// The installer named by the input file runs in its destination and must leave a jvm file
// there, which is completed with where the JVM now is.
void runInstallJvm(const InputFile& input) {
  std::string installer = input.tags.get("INSTALL_JVM_EXE");
  std::string destination = input.tags.get("INSTALL_JVM_DEST");
  // With either tag missing, nothing runs and nothing is printed, but the progress still reaches
  // 100.
  if (!installer.empty() && !destination.empty()) {
    runCommand(installer, destination, input.showProgress, false, true, nullptr, nullptr, false);
    // Passes false for temporary, then prints the path of the completed jvm file.
    printText(completeInstalledJvmFile(destination, false));
  }
  putProgress(100);
}

void runAction(LauncherRun& run, const std::string& action, InputFile& input,
               InputFileOutcome& outcome) {
  // The only action that lets the instruction program run. Every other action turns it off before
  // being dispatched.
  if (action == "RUN_INSTRUCTIONS") {
    outcome.instructionsWanted = true;
    return;
  }
  outcome.instructionsWanted = false;
  if (action == "SEARCH") {
    runSearch(run, input);
    putProgress(100);
  } else if (action == "SEARCH_ALL") {
    runSearchAll(run, input);
    putProgress(100);
  } else if (action == "VERIFY_JVM") {
    outcome.result = runVerifyJvm(run, input);
  } else if (action == "INSTALL_JVM") {
    runInstallJvm(input);
  } else {
    // The text is shown here and also carried by the exception up to the driver.
    std::string text = messageText(kStrInvalidAction) + action;
    messageBox(text);
    throw LauncherException(text);
  }
}

}  // namespace

InputFileOutcome runInputFile(LauncherRun& run, const std::string& value) {
  InputFile input;
  try {
    parseInputFile(value, input.tags);
  } catch (const LauncherException& e) {
    // Rethrown after the box, so the driver also logs the failure and returns -1.
    messageBox(messageText(kStrCouldNotLoadInputFile) + e.message());
    throw;
  }
  LauncherArchive& archive = run.archive;
  try {
    loadNamedFiles(archive, input.tags);
  } catch (const LauncherException& e) {
    messageBox(e.message());
    throw;
  }
  // Any failure while the archive opens is reported under the file-index message.
  withContext(messageText(kStrFileIndexFailed), [&] { run.openArchive(true); });
  input.showProgress = input.tags.getBoolean("SHOW_PROGRESS", false);
  input.showFailMessage = input.tags.getBoolean("SHOW_FAIL_MSG", false);
  // The window shows when either flag is on, and progress is reset to 0 only with SHOW_PROGRESS.
  if (input.showProgress || input.showFailMessage) {
    showWindow();
    if (input.showProgress) putProgress(0);
  } else {
    hideWindowAfter(0);
  }
  InputFileOutcome outcome;
  runAction(run, input.tags.get("ACTION"), input, outcome);
  return outcome;
}

}  // namespace vd
