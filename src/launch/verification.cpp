#include "launch/verification.h"

#include "core/exceptions.h"
#include "core/log.h"
#include "core/text_scan.h"
#include "launch/inserted_text.h"
#include "launch/launch_script.h"
#include "launch/property_match.h"
#include "os/files.h"
#include "platform/path_queries.h"
#include "ui/status.h"

namespace vd {
namespace {

constexpr int kMissingExecutableSteps = 2;
constexpr int kVerificationSteps = 6;

bool isQuoted(const std::string& text) {
  return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

// The class path as a quoted argument of %CP%(...), keeping the quotes that hold a path with
// spaces together on the command line. A path given without them gets them: bare, it would
// not be an argument at all and every verification would stop with a launch script error.
// The path itself goes in sealed: a temporary directory with "@" or "%" in its name is a path.
std::string classPathArgument(const std::string& classPath) {
  if (classPath.empty()) return classPath;
  std::string path = isQuoted(classPath) ? classPath.substr(1, classPath.size() - 2) : classPath;
  return "\"\"\"" + sealInserted(path) + "\"\"\"";
}

// The executable in quotes: the home, sealed, then "@JVM_EXE@" (jvm file text).
std::string executableArgument(const std::string& home) {
  bool endsWithSeparator = !home.empty() && home.back() == os::kPathSeparator;
  std::string separator = endsWithSeparator ? "" : std::string(1, os::kPathSeparator);
  return "\"" + sealInserted(home) + separator + "@JVM_EXE@\"";
}

void addExpectedProperties(const JvmDescriptor& jvm, VerificationCommand& command) {
  for (const std::string& setting : jvm.tags().values("JVM_PROPERTIES")) {
    size_t equals = setting.find('=');
    if (equals == std::string::npos) {
      writeLog("Invalid JVM_PROPERTIES setting (" + setting + ") in JVM File " + jvm.name(),
               kLogWarning);
      continue;
    }
    ExpectedProperty property{trimBlanks(setting.substr(0, equals)),
                              trimBlanks(setting.substr(equals + 1))};
    // Still asked for: the name keeps the output's lines in step, and the command, which
    // names only properties, stays the one whose output a run reuses.
    if (isMalformedVersionRange(property.value))
      writeLog("Invalid version range (" + property.value + ") in JVM File " + jvm.name(),
               kLogWarning);
    command.text += " " + property.name;
    command.expected.push_back(std::move(property));
  }
}

// Reads lines of the child's output: carriage returns dropped, blanks trimmed.
class OutputLines {
 public:
  explicit OutputLines(const std::string& text) : text_(text) {}
  bool remaining() const { return position_ < text_.size(); }
  std::string next() {
    size_t end = text_.find('\n', position_);
    if (end == std::string::npos) end = text_.size();
    std::string line;
    for (size_t i = position_; i < end; ++i)
      if (text_[i] != '\r') line += text_[i];
    position_ = end + 1;
    return trimBlanks(line);
  }

 private:
  const std::string& text_;
  size_t position_ = 0;
};

// The output of the verification command for this jvm. The same java with the same class path,
// arguments and property names prints the same, so within a run it is started once and a
// later check, against another jvm file's expected values, reads what it printed then.
// Nothing when the java cannot be started.
std::optional<std::string> verificationOutput(RunContext& run, const JvmDescriptor& jvm,
                                              const VerificationCommand& command) {
  LaunchScript script(command.text, true, false, run);
  std::string commandLine = script.buildCommand(jvm);
  auto known = run.verificationOutputs.find(commandLine);
  if (known != run.verificationOutputs.end()) {
    writeLog("Reusing the output of the earlier verification command: " + commandLine);
    return known->second;
  }
  // A java that cannot be started (not executable, not a program) fails this candidate
  // alone: the search goes on with the next one.
  try {
    script.execute(commandLine, jvm, {}, false);
  } catch (const LauncherException& e) {
    writeLog("Unable to start the JVM: " + e.message(), kLogWarning);
    return std::nullopt;
  }
  run.verificationOutputs.emplace(commandLine, script.stdOut());
  return script.stdOut();
}

}  // namespace

VerificationCommand buildVerificationCommand(const JvmDescriptor& jvm, const std::string& home,
                                             const std::string& classPath,
                                             const std::string& className) {
  VerificationCommand command;
  command.text = executableArgument(home) + " %CP%(" + classPathArgument(classPath) +
                 ")  @REQ_JAVA_ARGS@ " + className;
  addExpectedProperties(jvm, command);
  return command;
}

bool verificationOutputMatches(const std::string& output,
                               const std::vector<ExpectedProperty>& expected) {
  OutputLines lines(output);
  std::string line;
  for (;;) {
    if (!lines.remaining()) {
      writeLog("Invalid magic value: " + line + "\n", kLogError);
      return false;
    }
    line = lines.next();
    if (line == kVerificationMagicLine) break;
  }
  for (const ExpectedProperty& property : expected) {
    if (!lines.remaining()) break;
    if (!propertyValueMatches(lines.next(), property.value)) return false;
  }
  return true;
}

std::optional<JvmMatch> verifyCandidate(RunContext& run, JvmDescriptor& jvm,
                                        const std::string& home, const std::string& classPath,
                                        const std::string& className) {
  std::string exe = jvm.value("JVM_EXE");
  if (exe.empty() || home.empty()) return std::nullopt;
  SubStatusSaver saver;
  showSubStatus(kSubStatusVerifying, jvm.description());
  std::string exePath = os::joinPath(home, exe);
  writeLog("Verifying JVM at " + exePath + "\n   for JVM: " + jvm.description());
  if (!fileExists(exePath)) {
    writeLog(exePath + " does not exist");
    stepProgress(kMissingExecutableSteps);
    return std::nullopt;
  }
  jvm.tags().set("JVM_HOME", home);
  VerificationCommand command = buildVerificationCommand(jvm, home, classPath, className);
  std::optional<std::string> output = verificationOutput(run, jvm, command);
  bool passed = output && verificationOutputMatches(*output, command.expected);
  stepProgress(kVerificationSteps);
  if (!passed) return std::nullopt;
  writeLog("Found matching JVM at " + home);
  return JvmMatch{home, false, &jvm.tags()};
}

}  // namespace vd
