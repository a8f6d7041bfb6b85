/*
 * Maps platform names to launcher and installer stub file names, and builds the ordered list of
 * places to look for each. When VDPACK_STUBS is set, that directory is the only place; otherwise
 * the install layout next to vdpack's executable comes first, then, for vdpack's own platform
 * only, its build tree. firstExistingFile and locateFile pick the first existing file, and
 * resolveStub treats any value that is not a platform name as a path.
 */
#include "stub_locator.h"

#include "os/files.h"
#include "os/process.h"
#include "pack_paths.h"
#include "pack_plan.h"

namespace vd::pack {
namespace {

#if defined(_WIN64)
// _WIN64 is tested first because 64-bit Windows builds also define _WIN32.
constexpr const char* kOwnPlatform = "win64";
#elif defined(_WIN32)
constexpr const char* kOwnPlatform = "win32";
#else
constexpr const char* kOwnPlatform = "linux";
#endif

#ifdef _WIN32
// The names the build tree gives the launcher and installer of vdpack's own platform.
constexpr const char* kBuiltLauncherName = "vdlauncher.exe";
constexpr const char* kBuiltInstallerName = "vdjre.exe";
#else
constexpr const char* kBuiltLauncherName = "vdlauncher";
constexpr const char* kBuiltInstallerName = "vdjre";
#endif

// Linux has no console stub of its own: a console tool is the same launcher with CONSOLE: 1
// in its program.
std::string stubFileName(const std::string& name) {
  // Both Linux names give the same file.
  if (name == "linux" || name == "linux-console") return "vdlauncher";
  if (name == "win64") return "vdlauncher-win64.exe";
  if (name == "win32") return "vdlauncher-win32.exe";
  if (name == "win64-console") return "vdlauncher-console-win64.exe";
  if (name == "win32-console") return "vdlauncher-console-win32.exe";
  // An empty result means the value is not a stub name; resolveStub then treats it as a path.
  return std::string();
}

std::string installerStubFileName(const std::string& platform) {
  if (platform == "linux") return "vdjre";
  if (platform == "win64") return "vdjre-win64.exe";
  if (platform == "win32") return "vdjre-win32.exe";
  return std::string();
}

// The directory holding the running vdpack executable; every fallback place is relative to it.
std::string ownDirectory() { return directoryOf(os::moduleFileName()); }

// FILE in $VDPACK_STUBS when that is set, else in the install layout's lib/vdlauncher and,
// when given, `builtFile` of vdpack's build tree.
std::vector<std::string> stubPlaces(const std::string& file, const std::string& builtFile) {
  // When the variable is present, no other place is tried.
  if (std::optional<std::string> directory = os::getEnvironmentVariable("VDPACK_STUBS"))
    return {os::joinPath(*directory, file)};
  std::vector<std::string> places = {
      joinAll(ownDirectory(), {"..", "lib", "vdlauncher", file.c_str()})};
  if (!builtFile.empty()) places.push_back(builtFile);
  return places;
}

}  // namespace

std::string joinAll(std::string directory, std::initializer_list<const char*> names) {
  for (const char* name : names) directory = os::joinPath(directory, name);
  return directory;
}

std::optional<std::string> firstExistingFile(const std::vector<std::string>& places,
                                             const std::string& separator, std::string& looked) {
  // Cleared first, so the list describes only this call.
  looked.clear();
  for (const std::string& place : places) {
    // Only a regular file counts; a directory with that name is skipped.
    if (os::pathInfo(place).kind == os::PathKind::kFile) return place;
    // The separator goes only between places, giving "a, b".
    looked.append(looked.empty() ? "" : separator).append(place);
  }
  return std::nullopt;
}

std::vector<std::string> stubCandidates(const std::string& name) {
  std::string file = stubFileName(name);
  if (file.empty()) return {};
  // The build tree holds the launcher of vdpack's own platform (on Linux also the console one).
  bool own = file == stubFileName(kOwnPlatform);
  return stubPlaces(
      file, own ? joinAll(ownDirectory(), {"..", "..", "src", kBuiltLauncherName}) : std::string());
}

std::vector<std::string> installerStubCandidates(const std::string& platform) {
  std::string file = installerStubFileName(platform);
  if (file.empty()) return {};
  return stubPlaces(file, platform == kOwnPlatform
                              ? joinAll(ownDirectory(), {"..", "vdjre", kBuiltInstallerName})
                              : std::string());
}

// VDPACK_STUBS is not consulted here; the install layout is tried before the build tree.
std::vector<std::string> verifyArchiveCandidates() {
  return {joinAll(ownDirectory(), {"..", "share", "vdlauncher", "Verify.jar"}),
          joinAll(ownDirectory(), {"..", "..", "src", "Verify.jar"})};
}

std::string locateFile(const std::vector<std::string>& places, const std::string& what) {
  std::string looked;
  if (std::optional<std::string> found = firstExistingFile(places, ", ", looked)) return *found;
  // The message lists every place that was tried, in order.
  throw UsageError("no " + what + ": looked for " + looked);
}

std::string resolveStub(const std::string& value, const std::string& baseDirectory) {
  std::vector<std::string> places = stubCandidates(value);
  // Any value that is not a platform name is resolved against `baseDirectory`.
  if (places.empty()) return relativeTo(baseDirectory, value);
  return locateFile(places, value + " launcher");
}

}  // namespace vd::pack
