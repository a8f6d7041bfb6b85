/*
 * Turns the jre command's arguments, given as name-value pairs, into a JrePlan, and finds the
 * installer stub when none is given.
 */
#include "jre_pack.h"
#include "os/files.h"
#include "os/process.h"
#include "pack_paths.h"
#include "pack_plan.h"
#include "stub_locator.h"

namespace vd::pack {
namespace {

#if defined(_WIN64)
// The installed stub's name carries its platform; the one in a build tree does not.
constexpr const char* kInstalledStubName = "vdjre-win64.exe";
constexpr const char* kBuiltStubName = "vdjre.exe";
#elif defined(_WIN32)
constexpr const char* kInstalledStubName = "vdjre-win32.exe";
constexpr const char* kBuiltStubName = "vdjre.exe";
#else
constexpr const char* kInstalledStubName = "vdjre";
constexpr const char* kBuiltStubName = "vdjre";
#endif

// Null for an unknown option, which parseJreOptions reports.
std::string* optionTarget(const std::string& option, JrePlan& plan) {
  if (option == "--runtime") return &plan.runtime;
  if (option == "--jvm-file") return &plan.jvmFile;
  if (option == "--out") return &plan.out;
  if (option == "--stub") return &plan.stub;
  return nullptr;
}

}  // namespace

JrePlan parseJreOptions(const std::vector<std::string>& args) {
  JrePlan plan;
  // Arguments are read two at a time; an option given twice keeps its last value.
  for (size_t i = 0; i < args.size(); i += 2) {
    std::string* target = optionTarget(args[i], plan);
    if (!target) throw UsageError("jre: unknown option " + args[i] + " (see vdpack --help)");
    if (i + 1 >= args.size()) throw UsageError(args[i] + " needs a value (see vdpack --help)");
    *target = args[i + 1];
  }
  // Only --stub may be left out; writeJreInstaller then calls defaultJreStub.
  if (plan.runtime.empty() || plan.jvmFile.empty() || plan.out.empty())
    throw UsageError("jre needs --runtime, --jvm-file and --out");
  return plan;
}

std::string defaultJreStub() {
  std::string own = directoryOf(os::moduleFileName());
  // Both places count from this program's own directory: first an installed layout, then a build
  // tree; `looked` is filled for the error message.
  std::vector<std::string> places = {joinAll(own, {"..", "lib", "vdlauncher", kInstalledStubName}),
                                     joinAll(own, {"..", "vdjre", kBuiltStubName})};
  std::string looked;
  if (std::optional<std::string> stub = firstExistingFile(places, " and ", looked)) return *stub;
  throw UsageError("no installer stub (looked for " + looked + "): give one with --stub");
}

}  // namespace vd::pack
