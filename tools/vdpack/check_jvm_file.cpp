// A jvm file against what the launcher needs of it and the platform of the stub it goes into.
#include <algorithm>
#include <cctype>
#include <string>

#include "archive/version_range.h"
#include "check_context.h"
#include "core/text_scan.h"

namespace vd::pack {
namespace {

// The last four characters are compared without regard to case, so "JAVA.EXE" counts; a path
// shorter than four characters never does.
bool endsWithExe(const std::string& path) {
  if (path.size() < 4) return false;
  std::string tail = path.substr(path.size() - 4);
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return tail == ".exe";
}

// The hive of a registry hint as the launcher splits it, "" when no key follows it.
std::string hiveOf(const std::string& hint) {
  // One leading backslash is skipped: "\HKEY_CURRENT_USER\Software" gives "HKEY_CURRENT_USER",
  // while "HKEY_USERS" with no backslash after it gives "".
  const size_t start = !hint.empty() && hint[0] == '\\' ? 1 : 0;
  const size_t first = hint.find('\\', start);
  return first == std::string::npos ? std::string() : hint.substr(start, first - start);
}

bool isKnownHive(const std::string& hive) {
  for (const char* known : {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER", "HKEY_USERS",
                            "HKEY_CLASSES_ROOT", "HKEY_CURRENT_CONFIG"})
    if (hive == known) return true;
  return false;
}

// Checks one jvm tag file against the stub's platform and against plan_.use. The program and
// launch script checks fill plan_.use, so their findings count here only if they ran first.
// report_.fail does not return (CommandCheck wraps it as [[noreturn]]), so the first error ends
// this check, while warnings let it go on.
class JvmFileCheck {
 public:
  JvmFileCheck(const LoadedTagFile& jvm, const PlanUnderCheck& plan, CheckReport& report)
      : tags_(*jvm.tags), path_(jvm.file->path), plan_(plan), report_(report) {}

  void run() {
    checkExecutable();
    checkProperties();
    checkClassPath();
    checkHints();
  }

 private:
  // For a stub of any other system neither test holds, and every platform-specific check below is
  // skipped.
  bool onLinux() const { return plan_.stub.system == StubPlatform::System::kLinux; }
  bool onWindows() const { return plan_.stub.system == StubPlatform::System::kWindows; }
  std::string stubName() const { return "the " + plan_.stub.name + " launcher"; }
  std::string findOrVerifyWhere() const {
    return plan_.use.findOrVerifyFile + ":" + std::to_string(plan_.use.findOrVerifyLine);
  }

  void checkExecutable() {
    const std::string exe = tags_.get("JVM_EXE");
    const int line = tags_.valueLine("JVM_EXE");
    // Since fail does not return, an empty JVM_EXE stops here and never reaches the platform
    // tests.
    if (exe.empty())
      report_.fail(path_, line, "has no JVM_EXE: the launcher can never find this JVM's java");
    // On a Linux stub, any backslash or an .exe ending marks a Windows path, e.g. "bin\java" or
    // "java.exe".
    if (onLinux() && (exe.find('\\') != std::string::npos || endsWithExe(exe)))
      report_.fail(path_, line,
                   "JVM_EXE " + exe + " is a Windows path, and " + stubName() +
                       " runs on Linux: write bin/java");
    if (onWindows() && !endsWithExe(exe))
      report_.fail(path_, line,
                   "JVM_EXE " + exe + " is no Windows program, and " + stubName() +
                       " runs on Windows: write bin\\java.exe");
  }

  void checkProperties() {
    // A missing JVM_PROPERTIES is an error only when the program uses FIND_JVM or VERIFY;
    // otherwise it draws a warning, and only when JVM_HOME is also empty.
    if (tags_.count("JVM_PROPERTIES") == 0) {
      const std::string detail =
          "has no JVM_PROPERTIES: the launcher never searches nor verifies this JVM";
      if (plan_.use.findOrVerifyLine != 0)
        report_.fail(path_, 0, detail + " (FIND_JVM or VERIFY at " + findOrVerifyWhere() + ")");
      if (tags_.get("JVM_HOME").empty()) report_.warn(path_, 0, detail);
      return;
    }
    const std::vector<std::string>& values = tags_.values("JVM_PROPERTIES");
    for (size_t i = 0; i < values.size(); ++i) {
      const int line = tags_.valueLine("JVM_PROPERTIES", static_cast<int>(i));
      const size_t equals = values[i].find('=');
      if (equals == std::string::npos)
        report_.fail(
            path_, line,
            "JVM_PROPERTIES \"" + values[i] + "\" is not NAME=VALUE: the launcher skips it");
      // The expected value is the text after the first '=': "java.version=[11,17)" gives
      // "[11,17)".
      const std::string expected = trimBlanks(values[i].substr(equals + 1));
      // A value that opens like a range is one, however it ends: no property reads "[11".
      const bool opensRange = !expected.empty() && (expected[0] == '[' || expected[0] == '(');
      // A value that neither opens with a bracket nor looksLikeVersionRange is taken as a plain
      // value and never parsed.
      if ((opensRange || looksLikeVersionRange(expected)) && !parseVersionRange(expected))
        report_.fail(path_, line,
                     "the version range " + expected +
                         " is malformed (forms: [a,b] [a,b) (a,b] (a,b) [a,) (a,) (,b] (,b) [a], "
                         "several joined by commas; bounds are numbers such as 1.8 or 17)");
    }
  }

  // Verification puts the verification class on the class path with CLASSPATH's option, and
  // %CP% writes the application's class path with it: without it, neither reaches java.
  void checkClassPath() {
    // A non-empty CLASSPATH passes. Without one, FIND_JVM or VERIFY makes it an error, and %CP% in
    // the launch script only a warning.
    if (!tags_.get("CLASSPATH").empty()) return;
    if (plan_.use.findOrVerifyLine != 0)
      report_.fail(path_, 0,
                   "has no CLASSPATH (such as \" -cp \"): the verification class cannot reach "
                   "java, so FIND_JVM or VERIFY (" +
                       findOrVerifyWhere() + ") can never prove this JVM");
    if (plan_.use.scriptUsesClassPath)
      report_.warn(path_, 0,
                   "has no CLASSPATH (such as \" -cp \"): %CP% writes nothing for this JVM, and "
                   "the application starts without its class path");
  }

  void checkHints() {
    const std::vector<std::string>& platformHints = tags_.values("PLATFORM_HINT");
    // On Linux a single warning covers all platform hints, placed at the first hint's line.
    if (onLinux() && !platformHints.empty())
      report_.warn(path_, tags_.valueLine("PLATFORM_HINT"),
                   "PLATFORM_HINT names the Windows registry, which " + stubName() +
                       " does not have: each only logs a warning");
    // onWindows() sits in the loop condition, so on other systems no hint's hive is checked.
    for (size_t i = 0; onWindows() && i < platformHints.size(); ++i)
      if (!isKnownHive(hiveOf(platformHints[i])))
        report_.fail(path_, tags_.valueLine("PLATFORM_HINT", static_cast<int>(i)),
                     "PLATFORM_HINT " + platformHints[i] + " starts with the unknown hive \"" +
                         hiveOf(platformHints[i]) +
                         "\" (HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_USERS, "
                         "HKEY_CLASSES_ROOT or HKEY_CURRENT_CONFIG): it ends the whole search");
    const std::vector<std::string>& pathHints = tags_.values("PATH_HINT");
    for (size_t i = 0; i < pathHints.size(); ++i) {
      const int line = tags_.valueLine("PATH_HINT", static_cast<int>(i));
      if (onLinux() && pathHints[i].find('\\') != std::string::npos)
        report_.warn(path_, line,
                     "PATH_HINT " + pathHints[i] + " is a Windows path: on Linux it names nothing");
      // On Windows a hint such as "/usr/lib/jvm" draws a warning, because it would be looked for
      // below the launcher's directory.
      if (onWindows() && pathHints[i][0] == '/')
        report_.warn(path_, line,
                     "PATH_HINT " + pathHints[i] +
                         " is a Linux path: on Windows it counts from the launcher's directory");
    }
  }

  // These are all references, so the check must not outlive the loaded tag file, the plan or the
  // report.
  const TagFile& tags_;
  const std::string& path_;
  const PlanUnderCheck& plan_;
  CheckReport& report_;
};

}  // namespace

void checkJvmFile(const LoadedTagFile& jvm, const PlanUnderCheck& plan, CheckReport& report) {
  JvmFileCheck(jvm, plan, report).run();
}

}  // namespace vd::pack
