/*
 * Both overloads share RunContext::applicationArchivePath as a cache. Each computes a path only
 * while that field is empty, so whichever overload first yields a non-empty path decides it for
 * the rest of the run.
 */
#include "launch/application_archive.h"

#include <cerrno>
#include <cstdio>

#include "core/exceptions.h"
#include "embedded/embedded_files.h"
#include "os/files.h"
#include "platform/temp_files.h"
#include "ui/status.h"

namespace vd {
namespace {

constexpr size_t kCopyBlock = 4096;

// Both separators count: "lib\app.jar" and "lib/app.jar" both give "app.jar".
std::string lastComponent(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Copies the whole of `source` to `target`; raises the disk-space error on a short write.
void copyFile(std::FILE* source, std::FILE* target) {
  char block[kCopyBlock];
  int writeError = 0;
  for (;;) {
    size_t read = std::fread(block, 1, sizeof block, source);
    if (read == 0) break;
    // Only the first failure's errno is kept, and copying goes on to the end of the source
    // regardless.
    if (std::fwrite(block, 1, read, target) != read && writeError == 0) writeError = errno;
  }
  if (std::fflush(target) != 0 && writeError == 0) writeError = errno;
  if (writeError != 0)
    throw LauncherException(messageText(kStrErrorWritingFile) + std::to_string(writeError) +
                            messageText(kStrTempDiskSpace));
}

std::string copiedFromLauncherDirectory(const RunContext& run, const std::string& fileName) {
  std::string source = os::joinPath(run.settings.launcherDirectory(), fileName);
  os::UniqueFile in = os::openFile(source, "rb");
  if (!in) return std::string();
  // Only the last path component names the copy, so the file lands directly in the new temporary
  // directory.
  std::string target = os::joinPath(createTempDirectory(), lastComponent(fileName));
  os::UniqueFile out = os::openFile(target, "wb");
  if (!out) return std::string();
  copyFile(in.get(), out.get());
  return target;
}

std::string extractedFromArchive(const RunContext& run) {
  std::string directory = createTempDirectory();
  std::string path;
  const LauncherArchive& archive = run.archive;
  // Every application archive entry is extracted, but only the last one's path is returned; with
  // none, the result is "" after the directory has been created.
  for (int i = 0; i < archive.entryCount(); ++i) {
    const FileIndexEntry* entry = archive.entryAt(i);
    if (entry && entry->type == ApplicationArchive) path = extractEntry(archive, *entry, directory);
  }
  return path;
}

}  // namespace

std::string applicationArchivePath(RunContext& run) {
  if (run.applicationArchivePath.empty()) run.applicationArchivePath = extractedFromArchive(run);
  return run.applicationArchivePath;
}

std::string applicationArchivePath(RunContext& run, const std::string& fileName) {
  if (run.applicationArchivePath.empty())
    run.applicationArchivePath = copiedFromLauncherDirectory(run, fileName);
  return run.applicationArchivePath;
}

}  // namespace vd
