/*
 * Reads an application manifest tag file and turns it into a checked AppManifest.
 * AppManifestReader loads the tags once, rejects unknown keys and repeated single-value keys, and
 * then fills the manifest field by field. The order inside read matters: readRuntimes uses the
 * targets and console flag already read, readMainClassAndClassPath needs the jar path, and
 * checkLaunchText needs the main class, options and arguments. Every problem goes through fail,
 * which throws UsageError carrying the manifest path and, where known, the line of the value to
 * blame.
 */
#include "app_manifest.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "app_launch_script.h"
#include "archive/tag_file.h"
#include "branding.h"
#include "core/exceptions.h"
#include "jar_manifest.h"
#include "os/files.h"
#include "pack_fields.h"
#include "pack_paths.h"
#include "pack_plan.h"
#include "stub_locator.h"

namespace vd::pack {
namespace {

constexpr const char* kDefaultJavaVersion = "[8,)";
constexpr const char* kDefaultOut = "dist";

// Keys that may be given once; checkKeys rejects a second value.
const std::set<std::string>& singleValueKeys() {
  static const std::set<std::string> keys = {
      "NAME",          "JAR",           "MAIN_CLASS",    "JAVA_VERSION", "CONSOLE", "MESSAGE",
      "RUNTIME_LINUX", "RUNTIME_WIN64", "RUNTIME_WIN32", "OUT",          "ICON",    "VERSION",
      "PRODUCT",       "COMPANY",       "DESCRIPTION",   "COPYRIGHT"};
  return keys;
}

// Keys that may repeat, one value per line, kept in the order given.
const std::set<std::string>& listKeys() {
  static const std::set<std::string> keys = {"CLASS_PATH", "JVM_OPTIONS", "ARGUMENTS", "TARGETS"};
  return keys;
}

// For example, "win64" gives "RUNTIME_WIN64"; only ASCII lowercase letters change, so the result
// matches the names in singleValueKeys.
std::string runtimeKey(const std::string& target) {
  std::string key = "RUNTIME_" + target;
  std::transform(key.begin(), key.end(), key.begin(), [](char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  });
  return key;
}

class AppManifestReader {
 public:
  // Every relative path in the manifest is resolved against this directory, not the working
  // directory.
  explicit AppManifestReader(const std::string& path) : directory_(directoryOf(path)) {
    manifest_.path = path;
  }

  AppManifest read() {
    load();
    checkKeys();
    manifest_.name = requiredValue("NAME");
    // The name becomes the launcher's file name, so it must pass the same check as an archive
    // entry name.
    if (std::string problem = entryNameProblem(manifest_.name); !problem.empty())
      fail(line("NAME"), "NAME \"" + manifest_.name + "\" " + problem + " (it names the launcher)");
    manifest_.jar = existingFile("JAR", requiredValue("JAR"));
    readJava();
    readConsole();
    manifest_.message = value("MESSAGE");
    manifest_.jvmOptions = tags_.values("JVM_OPTIONS");
    manifest_.arguments = tags_.values("ARGUMENTS");
    readTargets();
    readRuntimes();
    // Without OUT, the output goes to "dist" beside the manifest.
    manifest_.out = relativeTo(directory_, tags_.count("OUT") ? value("OUT") : kDefaultOut);
    readMainClassAndClassPath();
    checkLaunchText();
    readBranding();
    return manifest_;
  }

 private:
  // A line number of 0 or less means the problem belongs to no line, so the message carries only
  // the path. [[noreturn]] lets callers such as requiredValue go on without a return after the
  // call.
  [[noreturn]] void fail(int lineNumber, const std::string& detail) const {
    std::string where =
        lineNumber > 0 ? manifest_.path + ":" + std::to_string(lineNumber) : manifest_.path;
    throw UsageError(where + ": " + detail);
  }

  int line(const std::string& key, int index = 0) const { return tags_.valueLine(key, index); }

  void load() {
    os::UniqueFile file = os::openFile(manifest_.path, "r");
    if (!file) fail(0, "cannot open the manifest");
    try {
      // A syntax error carries its own line; any other launcher error is placed at the parser's
      // line counter.
      tags_.parse(file.get(), manifest_.path, 0, -1);
    } catch (const TagSyntaxError& e) {
      fail(e.line(), e.detail());
    } catch (const LauncherException& e) {
      fail(tags_.lineCounter(), e.message());
    }
  }

  void checkKeys() const {
    for (const TagFile::Entry& entry : tags_.entries()) {
      const std::string& key = entry.first;
      // List keys skip the one-value check, because repeating a list key is how several values are
      // given.
      if (listKeys().count(key)) continue;
      if (!singleValueKeys().count(key))
        fail(line(key),
             "unknown tag " + key +
                 " (an application manifest has NAME, JAR, MAIN_CLASS, CLASS_PATH, "
                 "JAVA_VERSION, CONSOLE, JVM_OPTIONS, ARGUMENTS, MESSAGE, RUNTIME_LINUX, "
                 "RUNTIME_WIN64, RUNTIME_WIN32, TARGETS, OUT, ICON, VERSION, PRODUCT, COMPANY, "
                 "DESCRIPTION and COPYRIGHT)");
      // The blame goes to the second value, index 1, where the repetition starts.
      if (entry.second.size() > 1) fail(line(key, 1), key + " takes one value");
    }
  }

  std::string value(const std::string& key) const { return tags_.get(key); }

  std::string requiredValue(const std::string& key) const {
    std::string text = value(key);
    // A key given empty is blamed on its own line; an absent key has no line, so 0 is used and
    // only the path is shown.
    if (text.empty()) fail(tags_.count(key) ? line(key) : 0, key + " is required");
    return text;
  }

  std::string existingFile(const std::string& key, const std::string& given, int index = 0) const {
    std::string path = relativeTo(directory_, given);
    // The directory test comes first so that a directory gets its own message instead of the open
    // failure.
    if (os::isDirectory(path)) fail(line(key, index), key + " " + path + " is a directory");
    if (!os::openFile(path, "rb"))
      fail(line(key, index), "cannot open the " + key + " file " + path);
    return path;
  }

  void readJava() {
    // The default "[8,)" goes through the same parser as a given value, so the manifest always
    // holds both a range and a description.
    std::string text = tags_.count("JAVA_VERSION") ? value("JAVA_VERSION") : kDefaultJavaVersion;
    try {
      manifest_.java = parseJavaVersion(text);
    } catch (const UsageError& e) {
      fail(line("JAVA_VERSION"), e.message());
    }
  }

  void readConsole() {
    std::string text = tags_.count("CONSOLE") ? value("CONSOLE") : "0";
    // Only the exact texts "0" and "1" are accepted; "true" or " 1" are rejected.
    if (text != "0" && text != "1")
      fail(
          line("CONSOLE"),
          "CONSOLE must be 1 (a command-line tool) or 0 (a GUI application), not \"" + text + "\"");
    manifest_.console = text == "1";
  }

  // TARGETS: names one a line, or several on a line between blanks or commas.
  void readTargets() {
    // Without TARGETS, every known target is built, in the order of appTargetNames.
    if (!tags_.count("TARGETS")) {
      manifest_.targets = appTargetNames();
      return;
    }
    const std::vector<std::string>& lines = tags_.values("TARGETS");
    for (size_t i = 0; i < lines.size(); ++i) {
      size_t at = 0;
      // Trace for "linux, win64": at=0, end=5 adds "linux"; at then skips ", " to 7, end=npos adds
      // "win64"; at=npos ends the loop.
      while ((at = lines[i].find_first_not_of(" \t,", at)) != std::string::npos) {
        size_t end = lines[i].find_first_of(" \t,", at);
        addTarget(lines[i].substr(at, end - at), line("TARGETS", static_cast<int>(i)));
        at = end;
      }
    }
    // A TARGETS value made only of blanks or commas adds nothing; this check catches that.
    if (manifest_.targets.empty()) fail(line("TARGETS"), "TARGETS names no target");
  }

  void addTarget(const std::string& target, int lineNumber) {
    const std::vector<std::string>& known = appTargetNames();
    if (std::find(known.begin(), known.end(), target) == known.end())
      fail(lineNumber, "unknown target \"" + target + "\" (TARGETS names linux, win64 and win32)");
    // Duplicates are caught across lines too, since the check runs against every target added so
    // far.
    if (std::find(manifest_.targets.begin(), manifest_.targets.end(), target) !=
        manifest_.targets.end())
      fail(lineNumber, "the target " + target + " is named twice");
    manifest_.targets.push_back(target);
  }

  void readRuntimes() {
    // All known targets are checked, not only the chosen ones, so a runtime for an unnamed target
    // is still validated and stored, with only a warning.
    for (const std::string& target : appTargetNames()) {
      std::string key = runtimeKey(target);
      if (!tags_.count(key)) continue;
      std::string directory = relativeTo(directory_, value(key));
      if (!os::isDirectory(directory))
        fail(line(key), key + " " + directory + " is not a directory (a runtime made with jlink)");
      if (std::find(manifest_.targets.begin(), manifest_.targets.end(), target) ==
          manifest_.targets.end())
        std::fprintf(stderr, "%s:%d: warning: %s is not used: TARGETS does not name %s\n",
                     manifest_.path.c_str(), line(key), key.c_str(), target.c_str());
      checkRuntimeProgram(key, directory, target == "linux" ? "bin/java" : "bin/java.exe");
      // Only a Windows GUI application starts bin\javaw.exe (the launch command's windowsGui), so
      // only then must the runtime hold it.
      if (target != "linux" && !manifest_.console)
        checkRuntimeProgram(key, directory, "bin/javaw.exe");  // a GUI application's java
      manifest_.runtimes[target] = directory;
    }
  }

  void checkRuntimeProgram(const std::string& key, const std::string& directory,
                           const std::string& program) const {
    // The path must be a regular file; a directory named bin/java fails.
    if (os::pathInfo(joinAll(directory, {program.c_str()})).kind != os::PathKind::kFile)
      fail(line(key), key + " " + directory + " holds no " + program + " for this target");
  }

  // MAIN_CLASS and CLASS_PATH, when not given, come from the jar's own manifest; the jar is
  // read only then.
  void readMainClassAndClassPath() {
    bool ownClassPath = tags_.count("CLASS_PATH") > 0;
    manifest_.mainClass = value("MAIN_CLASS");
    if (ownClassPath) {
      const std::vector<std::string>& jars = tags_.values("CLASS_PATH");
      for (size_t i = 0; i < jars.size(); ++i)
        manifest_.classPath.push_back(existingFile("CLASS_PATH", jars[i], static_cast<int>(i)));
    }
    // When both MAIN_CLASS and CLASS_PATH are given, the jar's manifest is never opened.
    if (!manifest_.mainClass.empty() && ownClassPath) return;
    JarManifest jar;
    try {
      jar = readJarManifest(manifest_.jar);
    } catch (const LauncherException& e) {
      fail(line("JAR"), e.message());
    }
    // A given MAIN_CLASS wins over the jar's Main-Class.
    if (manifest_.mainClass.empty()) manifest_.mainClass = jar.mainClass;
    if (manifest_.mainClass.empty())
      fail(line("JAR"), manifest_.jar + " names no Main-Class in its manifest: give MAIN_CLASS");
    // A given CLASS_PATH replaces the jar's Class-Path entirely instead of adding to it.
    if (!ownClassPath) addJarClassPath(jar.classPath);
  }

  void addJarClassPath(const std::vector<std::string>& items) {
    std::string jarDirectory = directoryOf(manifest_.jar);
    for (const std::string& item : items) {
      // Class-Path items are counted from the jar's directory, not the manifest's.
      std::string path = relativeTo(jarDirectory, item);
      // An item ending in '/' is taken as a directory even when no such directory exists, and an
      // empty item resolves to the jar's own directory.
      if (item.empty() || item.back() == '/' || os::isDirectory(path))
        fail(line("JAR"), manifest_.jar + "'s Class-Path names the directory " + item +
                              ", which cannot be embedded: list the jars in CLASS_PATH");
      if (!os::openFile(path, "rb"))
        fail(line("JAR"), manifest_.jar + "'s Class-Path names " + item +
                              ", and there is no such file " + path + " (or give CLASS_PATH)");
      manifest_.classPath.push_back(path);
    }
  }

  // A key given with an empty value is a mistake, not a default.
  std::string brandingValue(const std::string& key, BrandingField field) const {
    if (!tags_.count(key)) return std::string();
    std::string text = value(key);
    if (text.empty()) fail(line(key), key + " is empty");
    // For ICON, the path is resolved and checked first, so brandingProblem sees the resolved path
    // while the message shows the text as written.
    if (field == BrandingField::kIcon) text = existingFile(key, text);
    std::string problem = brandingProblem(field, text);
    if (!problem.empty()) fail(line(key), key + " \"" + value(key) + "\" " + problem);
    return text;
  }

  void readBranding() {
    // Each entry names a pointer to a Branding member, so every branding key goes through the same
    // brandingValue check.
    for (const BrandingValue& value : kBrandingValues)
      manifest_.branding.*value.member = brandingValue(value.key, value.field);
  }

  // The first value at which the text holds a delimiter too many is the line to blame.
  void checkLaunchText() const {
    const std::vector<std::string>& options = manifest_.jvmOptions;
    const std::vector<std::string>& arguments = manifest_.arguments;
    for (size_t i = 0; i < options.size(); ++i)
      failOnProblem({}, {options.begin(), options.begin() + static_cast<long>(i) + 1}, {},
                    line("JVM_OPTIONS", static_cast<int>(i)));
    failOnProblem(manifest_.mainClass, options, {},
                  tags_.count("MAIN_CLASS") ? line("MAIN_CLASS") : line("JAR"));
    for (size_t i = 0; i < arguments.size(); ++i)
      failOnProblem(manifest_.mainClass, options,
                    {arguments.begin(), arguments.begin() + static_cast<long>(i) + 1},
                    line("ARGUMENTS", static_cast<int>(i)));
  }

  void failOnProblem(const std::string& mainClass, const std::vector<std::string>& options,
                     const std::vector<std::string>& arguments, int lineNumber) const {
    std::string problem = launchTextProblem(mainClass, options, arguments);
    if (!problem.empty()) fail(lineNumber, problem);
  }

  // The base for every relative path in the manifest.
  std::string directory_;
  TagFile tags_;
  // Filled step by step by read and returned as a copy.
  AppManifest manifest_;
};

}  // namespace

// This order is the default target order and the order in which runtimes are checked.
const std::vector<std::string>& appTargetNames() {
  static const std::vector<std::string> names = {"linux", "win64", "win32"};
  return names;
}

// A fresh reader for each call, since the reader holds the state of one read.
AppManifest readAppManifest(const std::string& path) { return AppManifestReader(path).read(); }

}  // namespace vd::pack
