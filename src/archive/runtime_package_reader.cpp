/*
 * Opens the installer package, reads its trailer and file index, and checks every entry on its
 * own, then the paths across entries, then that exactly one jvm file exists, before anything is
 * written. checkRuntimeChecksums then streams each entry's stored bytes through readEntryChunks to
 * compare their CRC-32 and, for deflated entries, the size in the gzip trailer with the index.
 * readEntryContent streams the same bytes again, passing deflated ones through
 * RuntimeEntryInflater. Every read seeks to the entry's offset first, so these calls may use the
 * shared file handle in any order.
 */
#include "archive/runtime_package_reader.h"

#include <zlib.h>

#include <set>
#include <vector>

#include "archive/archive_reader.h"
#include "archive/file_index_reader.h"
#include "archive/runtime_package.h"
#include "archive/runtime_package_inflate.h"
#include "archive/trailer.h"
#include "core/exceptions.h"

namespace vd {
namespace {

// Stored bytes are read in pieces of this size: a 100 KiB entry arrives as one 64 KiB and one 36
// KiB piece.
constexpr size_t kChunk = 64 * 1024;

[[noreturn]] void damaged(const std::string& detail) {
  throw LauncherException("The runtime package is damaged: " + detail);
}

void checkDeflatedEntry(const FileIndexEntry& entry) {
  // checkEntry refuses a directory with bytes before calling this, so a directory reaching here
  // has length 0 and only its flag is wrong.
  if (entry.type == kRuntimeDirectory) damaged("the directory " + entry.name + " is deflated.");
  if (entry.decompressedCount != 1)
    damaged("the deflated entry " + entry.name + " unpacks to " +
            std::to_string(entry.decompressedCount) + " files instead of 1.");
  // At least 18 bytes (10 header, 8 trailer): a length of 17 is refused, and StoredTail can then
  // rely on the last four bytes being the trailer's size.
  if (entry.length < kRuntimeGzipHeaderSize + kRuntimeGzipTrailerSize)
    damaged("the deflated entry " + entry.name + " is too short to hold a gzip member.");
}

void checkEntry(const FileIndexEntry& entry) {
  // The checks run in this order and the first that fails raises, so an entry with several
  // problems reports the earliest.
  if (entry.type >= kRuntimeEntryKindCount)
    damaged("the entry " + entry.name + " has the unknown type " + std::to_string(entry.type) +
            ".");
  std::string problem = runtimePathProblem(entry.name);
  if (!problem.empty()) damaged("the entry name \"" + entry.name + "\" " + problem + ".");
  if (entry.type == kRuntimeDirectory && entry.length != 0)
    damaged("the directory " + entry.name + " has bytes.");
  if (entry.compressed) checkDeflatedEntry(entry);
  // Together with findJvmFile this pins the jvm file to exactly one entry at the top of the
  // destination.
  if (entry.type == kRuntimeJvmFile && entry.name != kRuntimeJvmFileName)
    damaged("the jvm file is named " + entry.name + " instead of " + kRuntimeJvmFileName + ".");
}

// A path given twice would be written twice; one below a file could not be written at all.
void checkPaths(const std::vector<FileIndexEntry>& entries) {
  // Every path goes into names; only entries with bytes (every kind but directories) go into
  // files, since a path may lie below a directory but not below a file.
  std::set<std::string> names;
  std::set<std::string> files;
  for (const FileIndexEntry& entry : entries) {
    if (!names.insert(entry.name).second) damaged(entry.name + " is in it twice.");
    if (entry.type != kRuntimeDirectory) files.insert(entry.name);
  }
  // Runs after every name is collected, so index order does not matter: for "a/b/c" the prefixes
  // "a" and "a/b" are looked up, and a file entry "a" refuses it.
  for (const std::string& name : names)
    for (size_t slash = name.find('/'); slash != std::string::npos;
         slash = name.find('/', slash + 1))
      if (files.count(name.substr(0, slash)))
        damaged(name + " lies below the file " + name.substr(0, slash) + ".");
}

const FileIndexEntry* findJvmFile(const std::vector<FileIndexEntry>& entries) {
  const FileIndexEntry* found = nullptr;
  for (const FileIndexEntry& entry : entries) {
    if (entry.type != kRuntimeJvmFile) continue;
    if (found) damaged("it holds two jvm files.");
    found = &entry;
  }
  if (!found) damaged("it holds no jvm file.");
  return found;
}

// The last four stored bytes: in a gzip member, the size of what it inflates to.
class StoredTail {
 public:
  void add(const char* bytes, size_t size) {
    // Only a piece's last four bytes can survive the shifting; a piece shorter than four combines
    // with the previous piece's bytes, so a trailer split across reads still comes out whole.
    for (size_t i = size > 4 ? size - 4 : 0; i < size; ++i)
      last_ = (last_ >> 8) | (uint32_t(uint8_t(bytes[i])) << 24);
  }
  uint32_t littleEndianSize() const { return last_; }

 private:
  uint32_t last_ = 0;
};

}  // namespace

RuntimePackage openRuntimePackage(const std::string& path) {
  RuntimePackage package;
  package.file = os::openFile(path, "rb");
  if (!package.file) throw LauncherException("Cannot open " + path + ".");
  std::FILE* file = package.file.get();
  int64_t size = streamSize(file);
  withContext("The runtime package is damaged: ",
              [&] { package.entries = readFileIndex(file, size, findTrailerTail(file, size)); });
  // Without its trailer the file has no index at all: the end of the package was cut off.
  if (package.entries.empty()) damaged("no file index at the end of " + path + ".");
  // Each entry is checked alone before the cross-entry checks, so checkPaths and findJvmFile see
  // only known kinds and valid names.
  for (const FileIndexEntry& entry : package.entries) checkEntry(entry);
  checkPaths(package.entries);
  package.jvmFile = findJvmFile(package.entries);
  return package;
}

void readEntryChunks(std::FILE* package, const FileIndexEntry& entry,
                     const std::function<void(const char*, size_t)>& chunk) {
  // Seeking on every call is what lets checksum reading and content reading share one file handle.
  if (!os::seekFile(package, entry.offset, SEEK_SET)) damaged("cannot read " + entry.name);
  std::vector<char> buffer(kChunk);
  uint64_t remaining = entry.length;
  while (remaining > 0) {
    size_t wanted = remaining < kChunk ? static_cast<size_t>(remaining) : kChunk;
    size_t got = std::fread(buffer.data(), 1, wanted, package);
    // Zero bytes means the file ended or a read failed; a short but non-empty read just continues
    // the loop.
    if (got == 0) damaged("the package ends inside " + entry.name + ".");
    chunk(buffer.data(), got);
    remaining -= got;
  }
}

void checkRuntimeChecksums(const RuntimePackage& package) {
  for (const FileIndexEntry& entry : package.entries) {
    uLong crc = crc32(0, Z_NULL, 0);
    StoredTail tail;
    readEntryChunks(package.file.get(), entry, [&](const char* bytes, size_t size) {
      crc = crc32_z(crc, reinterpret_cast<const Bytef*>(bytes), size);
      tail.add(bytes, size);
    });
    // The casts compare only the low 32 bits of both values.
    if (static_cast<uint32_t>(crc) != static_cast<uint32_t>(entry.fileId))
      damaged(entry.name + " does not match its checksum.");
    // The index's size lies outside the checksum; the gzip trailer's size lies inside it.
    if (entry.compressed && tail.littleEndianSize() != entry.decompressedSize)
      damaged("the size of " + entry.name + " in the index differs from its deflated stream's.");
  }
}

void readEntryContent(std::FILE* package, const FileIndexEntry& entry,
                      const std::function<void(const char*, size_t)>& chunk) {
  // Stored entries pass straight through in the 64 KiB pieces.
  if (!entry.compressed) return readEntryChunks(package, entry, chunk);
  RuntimeEntryInflater inflater(entry, chunk);
  readEntryChunks(package, entry,
                  [&inflater](const char* bytes, size_t size) { inflater.feed(bytes, size); });
  // Called after the last stored byte to catch a stream that never ended or produced fewer bytes
  // than the index says.
  inflater.finish();
}

}  // namespace vd
