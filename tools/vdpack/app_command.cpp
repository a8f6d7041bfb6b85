/*
 * Runs `vdpack app`: it reads the options and manifest, plans every target, then either prints the
 * plans or writes each launcher. Because all targets are planned first, a missing stub or a bad
 * target raises before any file is written. Generated tag files and a bundled runtime's installer
 * pass through one AppScratch directory inside the output directory. That directory is removed
 * with its files when runAppCommand returns or throws. A target's installer is built before its
 * launcher, which reads the installer's counts from the plan.
 */
#include "app_command.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "app_manifest.h"
#include "app_target.h"
#include "archive/file_index.h"
#include "core/exceptions.h"
#include "jre_pack.h"
#include "os/files.h"
#include "pack_paths.h"
#include "pack_plan.h"
#include "pack_writer.h"

namespace vd::pack {
namespace {

struct AppOptions {
  std::string manifest;
  bool print = false;
};

// Any word not starting with '-' is the manifest, and a second such word is refused; "--print" may
// appear anywhere, and more than once.
AppOptions parseAppOptions(const std::vector<std::string>& args) {
  AppOptions options;
  for (const std::string& arg : args) {
    if (arg == "--print") {
      options.print = true;
    } else if (!arg.empty() && arg[0] == '-') {
      throw UsageError("app: unknown option " + arg + " (see vdpack --help)");
    } else {
      if (!options.manifest.empty()) throw UsageError("app wants one MANIFEST");
      options.manifest = arg;
    }
  }
  if (options.manifest.empty())
    throw UsageError("app wants a MANIFEST (vdpack app [--print] MANIFEST)");
  return options;
}

// The files vdpack writes while it packs, in a directory beside the launchers; removed with
// what it holds however the packing ends.
class AppScratch {
 public:
  explicit AppScratch(std::string directory) : directory_(std::move(directory)) {}
  // Files are removed first so the directory is empty by then. The directory itself goes only if
  // create() made it, so a directory that was already there is left in place.
  ~AppScratch() {
    for (const std::string& file : files_) os::removeFile(file);
    if (created_) os::removeDirectory(directory_);
  }
  AppScratch(const AppScratch&) = delete;
  AppScratch& operator=(const AppScratch&) = delete;

  const std::string& directory() const { return directory_; }

  // Records whether the directory was missing before creating it; an existing directory is reused
  // and never deleted.
  void create() {
    created_ = !os::isDirectory(directory_);
    if (created_ && !os::createDirectory(directory_))
      throw LauncherException("cannot create " + directory_);
  }

  void write(const std::string& path, const std::string& text) {
    // The path is recorded before opening, so a partly written file is still removed by the
    // destructor when the write fails.
    files_.push_back(path);
    os::UniqueFile file = os::openFile(path, "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file.get()) != text.size() ||
        std::fflush(file.get()) != 0)
      throw LauncherException("cannot write " + path);
  }

  // Registers a file written elsewhere, here the installer, so it is removed along with the
  // scratch files.
  void note(const std::string& path) { files_.push_back(path); }

 private:
  std::string directory_;
  std::vector<std::string> files_;
  bool created_ = false;
};

void createDirectoryOnce(const std::string& path) {
  if (!os::isDirectory(path) && !os::createDirectory(path))
    throw LauncherException("cannot create the directory " + path);
}

// Each planned file prints with its generated text, or, for the installer entry, with the runtime
// and its jvm file text; any other file prints its source path.
void printTarget(const AppTarget& target) {
  std::printf("== %s: %s (stub %s)\n", target.target.c_str(), target.plan.out.c_str(),
              target.plan.stub.empty() ? "not found" : target.plan.stub.c_str());
  for (size_t i = 0; i < target.plan.files.size(); ++i) {
    const PackFile& file = target.plan.files[i];
    std::printf("-- %s (%s %d)", file.name.c_str(), embeddedFileTypeName(file.type), file.fileId);
    const GeneratedFile* generated = nullptr;
    // The loop keeps the last match, so a later generated entry for the same index wins.
    for (const GeneratedFile& candidate : target.generated)
      if (candidate.index == i) generated = &candidate;
    if (generated) {
      std::printf("\n%s", generated->text.c_str());
    } else if (!target.runtime.empty() && i == target.installerIndex) {
      std::printf(" installs %s with the jvm file\n%s", target.runtime.c_str(),
                  target.runtimeJvmText.c_str());
    } else {
      std::printf(" from %s\n", file.path.empty() ? "(not found)" : file.path.c_str());
    }
  }
}

// The installer is written to its plan path from the runtime, the installer stub and a jvm file
// placed beside it under a ".jvm" suffix. Both files are noted for removal. Its entry becomes
// compressed with the summary's counts, and a byte total above 4294967295 is stored as that
// maximum; 5 GiB, for example, is saved as 4294967295.
void buildInstaller(AppTarget& target, AppScratch& scratch) {
  PackFile& installer = target.plan.files[target.installerIndex];
  std::string jvmFile = installer.path + ".jvm";
  scratch.write(jvmFile, target.runtimeJvmText);
  scratch.note(installer.path);
  JrePlan plan{target.runtime, jvmFile, installer.path, target.installerStub};
  JreSummary summary = writeJreInstaller(plan);
  installer.compressed = true;
  installer.decompressedCount = summary.entries;
  installer.decompressedSize = static_cast<uint32_t>(
      std::min<uint64_t>(summary.bytes, std::numeric_limits<uint32_t>::max()));
}

void writeTarget(AppTarget& target, AppScratch& scratch) {
  // Generated files and the installer must exist before writeLauncher reads the plan; the launcher
  // path is printed once written.
  for (const GeneratedFile& generated : target.generated)
    scratch.write(target.plan.files[generated.index].path, generated.text);
  if (!target.runtime.empty()) buildInstaller(target, scratch);
  createDirectoryOnce(directoryOf(target.plan.out));
  writeLauncher(target.plan);
  std::printf("%s\n", target.plan.out.c_str());
}

}  // namespace

int runAppCommand(const std::vector<std::string>& args) {
  AppOptions options = parseAppOptions(args);
  AppManifest manifest = readAppManifest(options.manifest);
  // The scratch directory takes a dot-prefixed name in the output directory, e.g.
  // ".demo.vdpack-app" for an app named demo. It is set up before planning so its path can go into
  // each plan.
  AppScratch scratch(os::joinPath(manifest.out, "." + manifest.name + ".vdpack-app"));
  // Every target is planned, its stubs found, before anything is written.
  std::vector<AppTarget> targets;
  for (const std::string& target : manifest.targets)
    targets.push_back(planAppTarget(manifest, target, scratch.directory(), options.print));
  // --print stops after planning, so nothing is created, not even the output or scratch directory.
  if (options.print) {
    for (const AppTarget& target : targets) printTarget(target);
    return 0;
  }
  // The output directory comes first because the scratch directory lies inside it.
  createDirectoryOnce(manifest.out);
  scratch.create();
  for (AppTarget& target : targets) writeTarget(target, scratch);
  return 0;
}

}  // namespace vd::pack
