#include <algorithm>
#include <limits>
#include <vector>

#include "archive/runtime_package.h"
#include "archive/tag_file.h"
#include "core/exceptions.h"
#include "jre_deflate.h"
#include "jre_pack.h"
#include "os/files.h"
#include "pack_plan.h"
#include "pack_writer.h"

namespace vd::pack {
namespace {

// Where the deflated copies wait for the writer: a directory beside the output, removed with
// what it holds however the packing ends.
class DeflateScratch {
 public:
  explicit DeflateScratch(const std::string& out) : directory_(out + ".vdpack-deflated") {
    if (!os::isDirectory(directory_) && !os::createDirectory(directory_))
      throw LauncherException("cannot create " + directory_);
  }
  ~DeflateScratch() {
    for (const std::string& file : files_) os::removeFile(file);
    os::removeDirectory(directory_);
  }
  DeflateScratch(const DeflateScratch&) = delete;
  DeflateScratch& operator=(const DeflateScratch&) = delete;

  std::string newFile() {
    files_.push_back(os::joinPath(directory_, std::to_string(files_.size())));
    return files_.back();
  }

 private:
  std::string directory_;
  std::vector<std::string> files_;
};

// The file's bytes deflated, or stored when deflating does not make them smaller (or when the
// index's 32-bit size could not hold the file's).
void addFileBytes(PackFile& file, DeflateScratch& scratch, JreSummary& summary) {
  std::string deflated = scratch.newFile();
  DeflatedCopy copy = deflateFile(file.path, deflated);
  summary.bytes += copy.size;
  if (copy.storedSize < copy.size && copy.size <= std::numeric_limits<uint32_t>::max()) {
    file.path = deflated;
    file.fileId = static_cast<int32_t>(copy.storedCrc);
    file.compressed = true;
    file.decompressedCount = 1;
    file.decompressedSize = static_cast<uint32_t>(copy.size);
  } else {
    file.fileId = static_cast<int32_t>(copy.crc);
  }
}

// The names in one directory, sorted so that the same tree always gives the same installer.
std::vector<os::DirectoryEntry> sortedListing(const std::string& directory) {
  os::DirectoryListing listing(os::joinPath(directory, ""));
  if (!listing.isOpen()) throw LauncherException("cannot list " + directory);
  std::vector<os::DirectoryEntry> entries;
  os::DirectoryEntry entry;
  os::DirectoryListing::Step step;
  while ((step = listing.next(entry)) == os::DirectoryListing::Step::kEntry)
    if (entry.name != "." && entry.name != "..") entries.push_back(entry);
  if (step == os::DirectoryListing::Step::kError)
    throw LauncherException("cannot list " + directory);
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.name < b.name; });
  return entries;
}

// Every directory (before what it holds) and file below `directory`; `prefix` is the
// directory's path in the package, empty or ending with "/".
void collectTree(const std::string& directory, const std::string& prefix,
                 std::vector<PackFile>& files) {
  for (const os::DirectoryEntry& found : sortedListing(directory)) {
    PackFile file;
    file.name = prefix + found.name;
    std::string problem = runtimePathProblem(file.name);
    if (!problem.empty())
      throw LauncherException("the runtime holds " + file.name + ", whose name " + problem);
    std::string path = os::joinPath(directory, found.name);
    if (found.directory) {
      file.type = kRuntimeDirectory;
      files.push_back(file);
      collectTree(path, file.name + "/", files);
    } else {
      file.path = path;
      file.type = os::isExecutableFile(path) ? kRuntimeExecutable : kRuntimeFile;
      files.push_back(file);
    }
  }
}

// The launcher starts JVM_EXE below the installed home; a jvm file naming a file that the
// runtime does not hold would install a JVM that cannot run.
void checkJvmFile(const std::string& jvmFile, const std::vector<PackFile>& files) {
  TagFile tags(jvmFile);
  std::string exe = tags.get("JVM_EXE");
  if (exe.empty()) throw LauncherException(jvmFile + " has no JVM_EXE");
  std::replace(exe.begin(), exe.end(), '\\', '/');
  for (const PackFile& file : files)
    if (file.name == exe && file.type != kRuntimeDirectory) return;
  throw LauncherException(jvmFile + ": JVM_EXE " + tags.get("JVM_EXE") +
                          " is not a file of the runtime");
}

}  // namespace

JreSummary writeJreInstaller(const JrePlan& plan) {
  if (!os::isDirectory(plan.runtime)) throw LauncherException(plan.runtime + " is not a directory");
  PackPlan pack;
  // The package's entry types are its own (archive/runtime_package.h), not a launcher's.
  pack.checked = false;
  pack.stub = plan.stub.empty() ? defaultJreStub() : plan.stub;
  pack.out = plan.out;
  collectTree(plan.runtime, std::string(), pack.files);
  for (const PackFile& file : pack.files)
    if (file.name == kRuntimeJvmFileName)
      throw LauncherException("the runtime holds " + file.name +
                              " at its top, where the installer writes the jvm file");
  checkJvmFile(plan.jvmFile, pack.files);
  PackFile jvm;
  jvm.type = kRuntimeJvmFile;
  jvm.name = kRuntimeJvmFileName;
  jvm.path = plan.jvmFile;
  pack.files.push_back(jvm);
  JreSummary summary;
  summary.entries = static_cast<uint32_t>(pack.files.size());
  DeflateScratch scratch(plan.out);
  for (PackFile& file : pack.files)
    if (!file.path.empty()) addFileBytes(file, scratch, summary);
  writeLauncher(pack);
  return summary;
}

}  // namespace vd::pack
