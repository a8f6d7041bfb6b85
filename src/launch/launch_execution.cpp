// Running the launch script's command: working directory, arguments, environment, output log.
#include "core/log.h"
#include "core/text_scan.h"
#include "embedded/launcher_archive.h"
#include "launch/argument_quoting.h"
#include "launch/launch_script.h"
#include "launch/run_command.h"
#include "os/files.h"
#include "os/process.h"

namespace vd {
namespace {

// Only the wizard kinds of launcher hand SET_ENV_FOR_WIZARD to their children.
bool setsWizardEnvironment(int kind) { return kind == 0 || kind == 2; }

// Each "NAME=VALUE" value of the jvm file, trimmed; a value without "=" sets NAME empty.
void applyWizardEnvironment(const JvmDescriptor& jvm) {
  for (const std::string& entry : jvm.tags().values("SET_ENV_FOR_WIZARD")) {
    std::string text = trimBlanks(entry);
    if (text.empty()) continue;
    size_t equals = text.find('=');
    std::string name = trimBlanks(text.substr(0, equals));
    if (name.empty()) continue;  // "=x" names no variable
    std::string value =
        equals == std::string::npos ? std::string() : trimBlanks(text.substr(equals + 1));
    os::setEnvironmentVariable(name, value);
  }
}

void logCapturedOutput(const std::string& out, const std::string& err) {
  writeLog("Output from the launch script execution");
  writeLog("StdOut:");
  writeLog(out);
  writeLog("ErrOut:");
  writeLog(err);
}

}  // namespace

// The directory of the running launcher. A launcher in a root keeps the root's separator
// ("C:" alone would mean the drive's current directory), and one without a directory leaves
// the child in the current directory rather than naming the file itself as a directory.
std::string LaunchScript::workingDirectory() const {
  if (!autoSetWorkingDir_) return std::string();
  const std::string& launcher = run_.settings.launcherFile;
  for (size_t i = launcher.size(); i > 0; --i) {
    if (!os::isPathSeparator(launcher[i - 1])) continue;
    std::string directory = launcher.substr(0, i - 1);
    if (directory.empty() || directory.back() == ':') directory = launcher.substr(0, i);
    return directory;
  }
  return std::string();
}

int LaunchScript::execute(const JvmDescriptor& jvm, const std::vector<std::string>& extraArguments,
                          bool consoleRequested) {
  return execute(buildCommand(jvm), jvm, extraArguments, consoleRequested);
}

int LaunchScript::execute(std::string cmd, const JvmDescriptor& jvm,
                          const std::vector<std::string>& extraArguments, bool consoleRequested) {
  std::string directory = workingDirectory();
  for (const std::string& argument : extraArguments) cmd += quoteArgument(argument);
  writeLog("Executing launch script command: " + cmd +
           (autoSetWorkingDir_ ? " in working directory " + directory
                               : std::string(" in current working directory")));

  // JAVA_HOME names this JVM for the child only: it is put back however the run ends (a
  // candidate that cannot start must not leave its home to the children after it).
  struct JavaHomeRestorer {
    std::string saved = os::getEnvironmentVariable("JAVA_HOME").value_or(std::string());
    ~JavaHomeRestorer() { os::setEnvironmentVariable("JAVA_HOME", saved); }
  } javaHome;
  os::setEnvironmentVariable("JAVA_HOME", jvm.value("JVM_HOME"));
  if (setsWizardEnvironment(run_.launcherKind())) applyWizardEnvironment(jvm);

  bool showConsole = displayConsole_ || consoleRequested;
  bool capture = !showConsole && captureOutput_;
  int exitCode = runCommand(cmd, directory, showConsole, capture, true, &stdOut_, &stdErr_, false);
  if (capture) logCapturedOutput(stdOut_, stdErr_);
  return exitCode;
}

}  // namespace vd
