#pragma once
// One launcher of `vdpack app`: what goes into it for one target, and the tag files vdpack
// writes for it.
#include <string>
#include <vector>

#include "app_manifest.h"
#include "pack_plan.h"

namespace vd::pack {

// A tag file vdpack writes and embeds (its PackFile's path is where it is written).
struct GeneratedFile {
  size_t index = 0;  // its place in the plan's files
  std::string text;
};

struct AppTarget {
  std::string target;  // linux, win64, win32
  bool windows = false;
  PackPlan plan;  // stub, out and every file in archive order
  std::vector<GeneratedFile> generated;
  std::string runtime;         // the runtime directory to bundle, or empty
  std::string runtimeJvmText;  // the jvm file its installer leaves
  std::string installerStub;   // the installer stub, when there is a runtime
  size_t installerIndex = 0;   // the installer's place in the plan's files
};

// Everything a target's launcher is made of. Generated files and the installer get paths in
// `scratch` (named after the target, so targets share it). The stub, the installer stub and
// Verify.jar are looked up: with `lenient` a missing one leaves its path empty, otherwise it
// raises UsageError naming where vdpack looked.
AppTarget planAppTarget(const AppManifest& manifest, const std::string& target,
                        const std::string& scratch, bool lenient);

// The launcher's file: OUT/linux/NAME, OUT/win64/NAME.exe, OUT/win32/NAME.exe.
std::string appLauncherPath(const AppManifest& manifest, const std::string& target);

}  // namespace vd::pack
