/*
 * Builds the class path text for the script's class path function, joining items with the jvm's
 * CLASSPATH_SEPARATOR in a fixed order. Paths the launcher inserts are sealed so later passes do
 * not read their characters as syntax. With USE_CP_ENV_VAR set to 1 the result goes into an
 * environment variable instead, with quotes stripped from script-given items.
 */
#include "launch/class_path.h"

#include "core/log.h"
#include "core/text_scan.h"
#include "embedded/embedded_files.h"
#include "launch/inserted_text.h"
#include "launch/launch_script.h"
#include "launch/side_files.h"
#include "launch/token_expansion.h"
#include "os/process.h"
#include "platform/temp_files.h"

namespace vd {
namespace {

// A -cp:p or -cp:a value is one item taken literally and quoted, in the environment variable
// too: the text handed over is a quote, the value and a quote. An option that was not given
// adds nothing: an empty item would put the current directory on the path.
void addOptionEntry(const JvmDescriptor& jvm, std::string& classPath, const std::string& option) {
  if (trimBlanks(option).empty()) return;
  appendClassPathItem(jvm, classPath, "\"" + sealInserted(option) + "\"");
}

// The lines of a side file name files: they go in sealed, like every path.
void addSideFile(const LaunchScript& script, std::string& classPath, const char* suffix) {
  // Side files sit next to the original launcher file, and a missing one is skipped without a
  // warning. The lines are joined before sealing, so the whole list, separators included, becomes
  // one sealed part.
  const std::string& launcher = script.run().settings.origLauncherFile;
  const JvmDescriptor& jvm = script.currentJvm();
  std::string items = readClassPathList(jvm, sideFilePath(launcher, suffix), false);
  appendClassPathItem(jvm, classPath, sealInserted(items));
}

// Returns "" in both branches, so the command line gets no class path text when the environment
// variable is used.
std::string classPathIntoEnvironment(const JvmDescriptor& jvm, const std::string& classPath) {
  std::string name = jvm.value("CP_ENV_VAR");
  if (name.empty()) {
    writeLog(
        "If USE_CP_ENV_VAR is set to 1 in the jvm file, then the jvm file should also "
        "define CP_ENV_VAR.",
        kLogError);
    return std::string();
  }
  os::setEnvironmentVariable(name, classPath);
  writeLog("Set env var " + name + " to " + classPath + "\n");
  return std::string();
}

}  // namespace

void appendClassPathItem(const JvmDescriptor& jvm, std::string& classPath,
                         const std::string& item) {
  // Skipping empty items leaves separators only between real items: with ";", adding "", then
  // "a.jar", then "b.jar" gives "a.jar;b.jar".
  if (item.empty()) return;
  if (!classPath.empty()) classPath += jvm.value("CLASSPATH_SEPARATOR");
  classPath += item;
}

void addClassPathEntry(const JvmDescriptor& jvm, std::string& classPath, const std::string& value) {
  std::string trimmed = trimBlanks(value);
  if (trimmed.empty()) return;
  // A value starting with "@" names a list file whose lines become items, with a warning if the
  // file is missing; any other value is one literal item.
  if (trimmed[0] == '@')
    appendClassPathItem(jvm, classPath, readClassPathList(jvm, trimmed.substr(1), true));
  else
    appendClassPathItem(jvm, classPath, trimmed);
}

std::string readClassPathList(const JvmDescriptor& jvm, const std::string& path,
                              bool warnIfMissing) {
  std::string classPath;
  std::optional<std::vector<std::string>> lines = readTrimmedLines(path);
  if (!lines) {
    if (warnIfMissing)
      writeLog("Could not find the file " + path + " while building the classpath.", kLogWarning);
    return classPath;
  }
  for (const std::string& line : *lines) appendClassPathItem(jvm, classPath, line);
  return classPath;
}

std::string classPathArchives(const LaunchScript& script, bool quote) {
  std::string classPath;
  if (!script.includeClassPathArchives()) return classPath;
  // One new temporary directory is made per call, and only when class path archives are included.
  std::string directory = createTempDirectory();
  const LauncherArchive& archive = script.run().archive;
  for (int i = 0; i < archive.entryCount(); ++i) {
    const FileIndexEntry* entry = archive.entryAt(i);
    if (!entry || entry->type != ClassPathArchive) continue;
    std::string path = extractEntry(archive, *entry, directory);
    std::string item = sealInserted(path);
    appendClassPathItem(script.currentJvm(), classPath, quote ? "\"" + item + "\"" : item);
  }
  return classPath;
}

std::string stripQuotes(const std::string& text) {
  std::string result = text;
  // At most one quote is removed from each end, independently: a quoted "a b" loses both quotes,
  // while a lone leading quote is removed on its own.
  if (!result.empty() && result.front() == '"') result.erase(0, 1);
  if (!result.empty() && result.back() == '"') result.pop_back();
  return result;
}

std::string classPathFunction(const LaunchScript& script, const std::vector<std::string>& args) {
  const JvmDescriptor& jvm = script.currentJvm();
  const LauncherSettings& settings = script.run().settings;
  bool useEnv = jvm.value("USE_CP_ENV_VAR") == "1";
  auto unquotedForEnv = [&](const std::string& text) { return useEnv ? stripQuotes(text) : text; };

  // -cp:p entries come first and -cp:a entries last; embedded archives follow the script's own
  // items.
  std::string cp;
  addOptionEntry(jvm, cp, settings.classPathPrepend);
  addSideFile(script, cp, ".cp1");
  appendClassPathItem(jvm, cp, jvm.value("JVM_CLASSPATH"));
  addSideFile(script, cp, ".cp");
  for (const std::string& arg : args) appendClassPathItem(jvm, cp, unquotedForEnv(arg));
  appendClassPathItem(jvm, cp, unquotedForEnv(expandTokens(script.archive(), '%', script)));
  appendClassPathItem(jvm, cp, classPathArchives(script, !useEnv));
  addSideFile(script, cp, ".cp2");
  addOptionEntry(jvm, cp, settings.classPathAppend);

  // Sealed parts are unsealed first, since the environment variable leaves the command language as
  // plain text.
  if (useEnv) return classPathIntoEnvironment(jvm, unsealed(cp));
  // An empty path gives "", so no class path option is written with nothing after it.
  return cp.empty() ? std::string() : jvm.value("CLASSPATH") + cp;
}

}  // namespace vd
