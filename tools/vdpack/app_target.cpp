/*
 * Plans what goes into one target's launcher, given a checked AppManifest. TargetPlanner.plan
 * looks up the stub and Verify.jar, produces the instruction, jvm, launch script and message tag
 * files as text to be written into scratch, and lists every embedded file with a fixed file id and
 * an entry name kept unique through names_. When the manifest gives a runtime for the target, an
 * installer entry is added and its index is recorded. Files appear in the plan in the order plan
 * adds them, with the application jar last.
 */
#include "app_target.h"

#include <set>

#include "app_files.h"
#include "app_launch_script.h"
#include "archive/file_index.h"
#include "os/files.h"
#include "pack_paths.h"
#include "stub_locator.h"

namespace vd::pack {
namespace {

// File ids the program and the launch script rely on; class path archives count from
// kFirstClassPathId, clear of the program's ILAUNCH id.
constexpr int32_t kInstructionsId = 0;
constexpr int32_t kJvmFileId = 1;
constexpr int32_t kLaunchScriptId = 2;
constexpr int32_t kInstallerId = 4;
constexpr int32_t kVerifyId = 5;
constexpr int32_t kApplicationId = 6;
constexpr int32_t kMessageId = 8;
constexpr int32_t kFirstClassPathId = 100;
// kNoJvmFileId must stay below the class path range so that no class path archive takes its id.
static_assert(kNoJvmFileId < kFirstClassPathId);

// With lenient, a missing file gives an empty path instead of the UsageError; any other exception
// still propagates.
std::string located(const std::vector<std::string>& places, const std::string& what, bool lenient) {
  try {
    return locateFile(places, what);
  } catch (const UsageError&) {
    if (lenient) return std::string();
    throw;
  }
}

// Entry names are unique in an archive: a second jar of the same name gets a number.
std::string uniqueName(const std::string& name, std::set<std::string>& taken) {
  std::string candidate = name;
  size_t dot = name.rfind('.');
  std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  // insert fails while the name is taken: "lib.jar" becomes "lib-2.jar", then "lib-3.jar"; a name
  // without a dot such as "tool" becomes "tool-2".
  for (int number = 2; !taken.insert(candidate).second; ++number)
    candidate = stem + "-" + std::to_string(number) + extension;
  return candidate;
}

class TargetPlanner {
 public:
  TargetPlanner(const AppManifest& manifest, const std::string& target, const std::string& scratch,
                bool lenient)
      : manifest_(manifest), scratch_(scratch), lenient_(lenient) {
    result_.target = target;
    result_.windows = target != "linux";
  }

  AppTarget plan() {
    const std::string& target = result_.target;
    auto runtime = manifest_.runtimes.find(target);
    if (runtime != manifest_.runtimes.end()) result_.runtime = runtime->second;
    // A console application uses the console stub, for example "win64-console".
    std::string stubName = manifest_.console ? target + "-console" : target;
    result_.plan.stub = located(stubCandidates(stubName), stubName + " launcher", lenient_);
    result_.plan.out = appLauncherPath(manifest_, target);
    // Only Windows stubs carry branding; the linux plan keeps an empty one.
    if (result_.windows) result_.plan.branding = manifest_.branding;
    addGenerated(kInstructionsId, Instructions, "program.tag",
                 instructionProgramText({manifest_.console, !result_.runtime.empty()}));
    addGenerated(kJvmFileId, JvmFile, "java.jvm", jvmFileText(result_.windows, manifest_.java));
    addGenerated(kLaunchScriptId, LaunchScriptFile, "launch.tag",
                 launchScriptText(manifest_.name, launchCommand(), manifest_.console));
    addGenerated(kMessageId, JvmMessage, "message.tag",
                 messageFileText(manifest_.name, manifest_.message, manifest_.java));
    addFile(kVerifyId, VerifyArchive, located(verifyArchiveCandidates(), "Verify.jar", lenient_),
            "Verify.jar");
    if (!result_.runtime.empty()) addInstaller();
    // Class path archives take ids 100, 101 and so on, in class path order. Their names are made
    // unique before the application jar's, so a class path jar with the same name keeps the plain
    // name and the application jar gets "-2".
    for (size_t i = 0; i < manifest_.classPath.size(); ++i)
      addFile(kFirstClassPathId + static_cast<int32_t>(i), ClassPathArchive, manifest_.classPath[i],
              baseName(manifest_.classPath[i]));
    addFile(kApplicationId, ApplicationArchive, manifest_.jar, baseName(manifest_.jar));
    return result_;
  }

 private:
  LaunchCommand launchCommand() const {
    LaunchCommand command;
    command.mainClass = manifest_.mainClass;
    command.jvmOptions = manifest_.jvmOptions;
    command.arguments = manifest_.arguments;
    // This matches the manifest check that requires bin/javaw.exe only for Windows GUI
    // applications.
    command.windowsGui = result_.windows && !manifest_.console;
    return command;
  }

  void addFile(int32_t id, int type, const std::string& path, const std::string& name) {
    PackFile file;
    file.type = type;
    file.fileId = id;
    file.path = path;
    file.name = uniqueName(name, names_);
    result_.plan.files.push_back(file);
  }

  void addGenerated(int32_t id, int type, const std::string& name, std::string text) {
    addFile(id, type, scratchPath(name), name);
    // The index of the file just added, so the caller can find the path to write this text to.
    result_.generated.push_back({result_.plan.files.size() - 1, std::move(text)});
  }

  void addInstaller() {
    const std::string& target = result_.target;
    result_.installerStub =
        located(installerStubCandidates(target), "installer stub for " + target, lenient_);
    result_.runtimeJvmText = runtimeJvmFileText(result_.windows, manifest_.java);
    std::string name = result_.windows ? "jre-setup.exe" : "jre-setup";
    addFile(kInstallerId, JvmInstaller, scratchPath(name), name);
    // Recorded so the caller can find the installer entry, whose file it must build at that path.
    result_.installerIndex = result_.plan.files.size() - 1;
  }

  std::string scratchPath(const std::string& name) const {
    // The target prefix, as in "win64-launch.tag" and "linux-launch.tag", lets several targets
    // share one scratch directory.
    return os::joinPath(scratch_, result_.target + "-" + name);
  }

  const AppManifest& manifest_;
  std::string scratch_;
  bool lenient_;
  AppTarget result_;
  std::set<std::string> names_;
};

}  // namespace

AppTarget planAppTarget(const AppManifest& manifest, const std::string& target,
                        const std::string& scratch, bool lenient) {
  return TargetPlanner(manifest, target, scratch, lenient).plan();
}

std::string appLauncherPath(const AppManifest& manifest, const std::string& target) {
  std::string name = target == "linux" ? manifest.name : manifest.name + ".exe";
  return joinAll(manifest.out, {target.c_str(), name.c_str()});
}

}  // namespace vd::pack
