/*
 * Copies each embedded file of a packed launcher out into a directory. extractLauncher reads the
 * launcher's index, checks every entry name, creates the directory if needed, then calls
 * writeEntry once per entry in index order. All entries share the one open launcher file from the
 * index, so writeEntry must seek to each entry's offset before it copies that entry's length.
 */
#include <vector>

#include "archive/entry_name.h"
#include "core/exceptions.h"
#include "launcher_index.h"
#include "os/files.h"
#include "pack_writer.h"

namespace vd::pack {
namespace {

constexpr size_t kCopyChunk = 1 << 20;

void writeEntry(std::FILE* launcher, const FileIndexEntry& entry, const std::string& target) {
  if (!os::seekFile(launcher, entry.offset, SEEK_SET))
    throw LauncherException("cannot read " + entry.name + " from the launcher file");
  os::UniqueFile out = os::openFile(target, "wb");
  if (!out) throw LauncherException("cannot create " + target);
  std::vector<char> buffer(kCopyChunk);
  uint64_t remaining = entry.length;
  while (remaining > 0) {
    // The last chunk is cut to what is left, so a 2.5 MiB entry is copied as 1 MiB, 1 MiB, then
    // 0.5 MiB.
    size_t wanted = remaining < kCopyChunk ? static_cast<size_t>(remaining) : kCopyChunk;
    os::ChunkCopy copy =
        os::copyChunkThroughBuffer(launcher, out.get(), buffer.data(), wanted);
    if (copy.writeFailed) throw LauncherException("cannot write " + target);
    if (copy.sourceEnded) throw LauncherException("the launcher file ends inside " + entry.name);
    remaining -= copy.bytes;
  }
  // The close is checked too, because buffered bytes may fail to reach the disk only at fclose.
  if (std::fclose(out.release()) != 0) throw LauncherException("cannot write " + target);
}

}  // namespace

void extractLauncher(const std::string& path, const std::string& directory) {
  LauncherIndex index = openLauncherIndex(path);
  // Every name is checked before anything is written, as the launcher's extract mode does.
  for (const FileIndexEntry& entry : index.entries) checkEntryName(entry.name);
  if (!os::isDirectory(directory) && !os::createDirectory(directory))
    throw LauncherException("cannot create the directory " + directory);
  for (const FileIndexEntry& entry : index.entries)
    writeEntry(index.file.get(), entry, os::joinPath(directory, entry.name));
}

}  // namespace vd::pack
