// FIND_JVM: the JVM search, and a Java executable picked by the user when it finds nothing.
#include <vector>

#include "core/exceptions.h"
#include "core/log.h"
#include "core/process_wide.h"
#include "core/text.h"
#include "instructions/variable_store.h"
#include "jvm/jvm_file_writer.h"
#include "launcher/launcher_run.h"
#include "os/files.h"
#include "ui/status.h"

namespace vd {
namespace {

#ifdef _WIN32
constexpr const char* kChosenExecutable = "bin\\java.exe";
constexpr const char* kClassPathSeparator = ";";
#else
constexpr const char* kChosenExecutable = "bin/java";
constexpr const char* kClassPathSeparator = ":";
#endif

void useMatch(const JvmMatch& match) {
  std::string path = writeJvmFile(match);
  writeLog("Matching JVM home is " + match.home);
  writeLog("Matching JVM file is " + path);
  setStringVariable(1, match.home);
  setStringVariable(2, path);
  setNumericVariable(1, 1);
}

// The home of a chosen executable, or nothing when the file is not a Java executable that
// can be read: it must be the executable's name below a "bin" directory, exactly.
std::optional<std::string> chosenHome(const std::string& path) {
  std::string suffix = os::kPathSeparator + std::string(kChosenExecutable);
  if (path.size() < suffix.size() ||
      path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
    return std::nullopt;
  if (os::probeFileForReading(path) != os::ProbeResult::kOpened) return std::nullopt;
  return path.substr(0, path.size() - suffix.size());
}

TagFile chosenJvmTags(const std::string& home) {
  TagFile tags;
  tags.set("JVM_HOME", home);
  tags.set("JVM_EXE", kChosenExecutable);
  tags.set("CLASSPATH", " -cp ");
  tags.set("CLASSPATH_SEPARATOR", kClassPathSeparator);
  tags.set("SYSTEM", " -D");
  tags.set("SYSTEM_SEPARATOR", "=");
  return tags;
}

}  // namespace

// A JVM the user names is taken as it is: no verification.
void LauncherJvmCommands::chooseByHand() {
  const std::string& notFound = run_.archive.jvmNotFoundMessage;
  if (!notFound.empty()) {
    writeLog(notFound);
    messageBox(notFound);
  }
  messageBox(messageText(kStrSelectJvm));
  std::string path = choose_();
  if (path.empty()) return;
  std::optional<std::string> home = chosenHome(path);
  if (!home) {
    messageBox(messageText(kStrSelectedFileInvalid));
    return;
  }
  writeLog("user selected JVM_HOME=" + *home);
  TagFile tags = chosenJvmTags(*home);
  useMatch(JvmMatch{*home, false, &tags});
}

void LauncherJvmCommands::doFindJvm(bool showUi, bool showFailureMessage) {
  writeLog("Finding a JVM");
  if (showUi) {
    showStatus(kStatusSearching);
    showWindow();
  } else {
    hideWindowAfter(0);
  }
  setStringVariable(1, std::string());
  setStringVariable(2, std::string());
  setNumericVariable(1, 0);
  try {
    std::vector<JvmMatch> matches;
    run_.jvmSearch().findJvm(matches);
    if (!matches.empty()) {
      useMatch(matches.front());
      return;
    }
    if (!showFailureMessage || processWide().cancelRequested) return;
    if (!isConsoleMode()) {
      chooseByHand();
      return;
    }
  } catch (const LauncherException& e) {
    std::string text = messageText(kStrSelectJvm) + " " + e.message();
    writeLog(text, kLogError);
    // A console run prints the failure once, where the run ends, without asking to choose.
    if (showFailureMessage && !isConsoleMode()) messageBox(text);
    throw LauncherException(e.message());
  }
  failWithoutJvm();
}

// Console mode asks nobody: the run ends with the JVM-not-found message as its error, which
// the driver writes to standard error.
void LauncherJvmCommands::failWithoutJvm() {
  std::string notFound = run_.archive.jvmNotFoundMessage;
  if (notFound.empty()) notFound = formatResource(kStrJvmNotFound, {resourceText(kStrProductName)});
  writeLog(notFound);
  throw LauncherException(notFound);
}

void LauncherJvmCommands::doInitializeUi() {
  showStatus(kStatusInitializing);
  showSubStatus(kSubStatusNone, std::string());
  showWindow();
}

}  // namespace vd
