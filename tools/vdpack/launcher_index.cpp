/*
 * Opens a launcher file, makes sure an archive identification sits before its trailer tail, and
 * reads its file index, keeping the file open in the result.
 */
#include "launcher_index.h"

#include "archive/archive_format.h"
#include "archive/archive_reader.h"
#include "archive/file_index_reader.h"
#include "archive/trailer.h"
#include "core/exceptions.h"

namespace vd::pack {
namespace {

// The identification is the big-endian word just before the trailer tail; a file too short to hold
// it gives false, not an error.
bool hasIdentification(std::FILE* file, int64_t size, int64_t tail) {
  int64_t at = size - tail - 4;
  if (at < 0 || !os::seekFile(file, at, SEEK_SET)) return false;
  ArchiveReader reader(file);
  return reader.readBigEndian32("truncated") == kLauncherIdentification;
}

}  // namespace

LauncherIndex openLauncherIndex(const std::string& path) {
  LauncherIndex index;
  index.file = os::openFile(path, "rb");
  if (!index.file) throw LauncherException("cannot open " + path);
  std::FILE* file = index.file.get();
  int64_t size = streamSize(file);
  // The tail is searched first because the identification sits just before it.
  int64_t tail = findTrailerTail(file, size);
  if (!hasIdentification(file, size, tail))
    throw LauncherException(path + " holds no launcher archive");
  index.entries = readFileIndex(file, size, tail);
  return index;
}

}  // namespace vd::pack
