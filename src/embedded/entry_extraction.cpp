// Writing embedded files to disk: one entry into a directory, or all of them for extract mode.
#include <cerrno>
#include <vector>

#include "archive/entry_name.h"
#include "archive/tag_text.h"
#include "core/exceptions.h"
#include "core/process_wide.h"
#include "embedded/embedded_files.h"
#include "os/files.h"
#include "platform/disk_space.h"
#include "platform/guarded_files.h"
#include "ui/status.h"

namespace vd {
namespace {

constexpr size_t kCopyChunk = 61439;
constexpr const char* kInputFileName = "input.tag";

[[noreturn]] void writeFailed(const std::string& detail) {
  throw LauncherException(messageText(kStrErrorWritingFile) + detail +
                          messageText(kStrTempDiskSpace));
}

void checkDiskSpace(const FileIndexEntry& entry, const std::string& directory) {
  uint64_t bytes = entry.length;
  uint64_t files = 1;
  if (entry.compressed) {
    bytes += entry.decompressedSize;
    files += entry.decompressedCount;
  }
  if (!hasEnoughDiskSpace(directory, bytes, files)) writeFailed(std::string());
}

// Unbuffered: chunks go straight between the files (or through the one buffer below), not
// via stdio's.
os::UniqueFile openEntrySource(const LauncherArchive& archive, const FileIndexEntry& entry) {
  os::UniqueFile source = archive.openForCopying();
  if (!os::seekFile(source.get(), entry.offset, SEEK_SET))
    throw LauncherException("Invalid file index offset.");
  return source;
}

struct CopyOutcome {
  bool failed = false;
  int errorNumber = 0;
  bool sourceEnded = false;
};

// A flush and a progress step after every chunk; the cancel request is read between chunks.
void copyChunks(std::FILE* source, std::FILE* target, uint32_t length, CopyOutcome& outcome) {
  std::vector<char> buffer(kCopyChunk);
  uint64_t remaining = length;
  while (remaining > 0 && !outcome.failed && !outcome.sourceEnded &&
         !processWide().cancelRequested) {
    size_t wanted = remaining < kCopyChunk ? static_cast<size_t>(remaining) : kCopyChunk;
    os::ChunkCopy copy = os::copyChunk(source, target, buffer.data(), wanted);
    outcome.failed = copy.writeFailed;
    outcome.errorNumber = copy.errorNumber;
    outcome.sourceEnded = copy.sourceEnded;
    remaining -= copy.bytes;
    stepProgress(1);
  }
}

void closeTarget(os::UniqueFile& target, CopyOutcome& outcome) {
  errno = 0;
  if (std::fclose(target.release()) != 0 && !outcome.failed) {
    outcome.failed = true;
    outcome.errorNumber = errno;
  }
}

}  // namespace

std::string extractEntry(const LauncherArchive& archive, const FileIndexEntry& entry,
                         const std::string& directory) {
  checkEntryName(entry.name);
  checkDiskSpace(entry, directory);
  std::string targetPath = os::joinPath(directory, entry.name);
  os::UniqueFile source = openEntrySource(archive, entry);
  CopyOutcome outcome;
  errno = 0;
  // The directory may be shared (-vd:extract): a link planted at the name is refused.
  os::UniqueFile target = openGuardedFile(targetPath, "wb");
  if (!target) {
    outcome.failed = true;
    outcome.errorNumber = errno;
  } else {
    std::setvbuf(target.get(), nullptr, _IONBF, 0);  // before anything else is done with it
    copyChunks(source.get(), target.get(), entry.length, outcome);
    closeTarget(target, outcome);
  }
  if (outcome.failed) writeFailed(std::to_string(outcome.errorNumber));
  if (processWide().cancelRequested) throw LauncherException(messageText(kStrCanceled));
  // The index was checked against the file moments ago; a shorter file now is not a copy.
  if (outcome.sourceEnded)
    throw LauncherException("The launcher file ended inside the embedded file " +
                            escapedName(entry.name) + ".");
  return targetPath;
}

void extractAll(LauncherArchive& archive) {
  for (int i = 0; i < archive.entryCount(); ++i) checkEntryName(archive.entryAt(i)->name);
  TagFile inputFile;
  inputFile.set("ACTION", "RUN_INSTRUCTIONS");
  for (int i = 0; i < archive.entryCount(); ++i) {
    const FileIndexEntry& entry = *archive.entryAt(i);
    if (entry.type == JvmFile) inputFile.add("JVM", entry.name);
    if (entry.type == LaunchScriptFile) inputFile.set("LAUNCHSCRIPT", entry.name);
    if (entry.type == Instructions) inputFile.set("INSTRUCTIONS", entry.name);
    if (entry.type == JvmMessage) inputFile.set("JVMMESSAGE", entry.name);
    extractEntry(archive, entry, std::string());
  }
  if (!writeGuardedTextFile(kInputFileName, formatTagText(inputFile.entries())))
    writeFailed(std::to_string(errno));
}

}  // namespace vd
