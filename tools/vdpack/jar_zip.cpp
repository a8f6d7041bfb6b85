/*
 * Finds one named entry of a zip archive and returns its bytes. findCentralDirectory locates the
 * end record among the archive's last bytes, findEntry walks the central directory for the name,
 * and readZipEntry checks the sizes, follows the local header to the data and then copies or
 * inflates it. The entry's data is read through readChecked, which bounds each offset and length
 * by ZipSource::size() before read is called.
 */
#include "jar_zip.h"

#include <zlib.h>

#include <algorithm>

#include "core/exceptions.h"

namespace vd::pack {
namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kCentralSignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr size_t kEndSize = 22;
constexpr size_t kCentralSize = 46;
constexpr size_t kLocalSize = 30;
// The end record's comment length is a 16-bit field, so the record starts at most this many bytes
// plus its own 22 before the archive's end.
constexpr size_t kMaxCommentSize = 0xffff;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;

[[noreturn]] void damaged(const std::string& why) {
  throw LauncherException("not a readable jar: " + why);
}

// Little-endian, as zip fields are; `at + 1` must lie inside `bytes`, which callers make sure of
// by checking sizes first.
uint16_t le16(const std::string& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(bytes[at]) |
                               static_cast<unsigned char>(bytes[at + 1]) << 8);
}

uint32_t le32(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(le16(bytes, at)) | static_cast<uint32_t>(le16(bytes, at + 2)) << 16;
}

// ASCII case only: bytes outside A to Z, UTF-8 ones included, must match exactly, and strings of
// different lengths never match.
bool sameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// The bytes [offset, offset + length) when they lie inside the archive.
std::string readChecked(const ZipSource& zip, uint64_t offset, uint64_t length, const char* what) {
  // Comparing length with size - offset, once offset is known not to pass the size, cannot
  // overflow as offset + length could.
  if (offset > zip.size() || length > zip.size() - offset)
    damaged(std::string(what) + " lies outside the archive");
  return zip.read(offset, static_cast<size_t>(length));
}

struct CentralDirectory {
  uint64_t offset = 0;
  uint64_t size = 0;
  uint32_t entries = 0;
};

// The end record is the last signature whose comment length reaches exactly to the end.
CentralDirectory findCentralDirectory(const ZipSource& zip) {
  if (zip.size() < kEndSize) damaged("too short for its end record");
  // Example: a 100-byte archive is read whole; a 1 MB archive only in its last 65557 bytes.
  uint64_t tailSize = std::min<uint64_t>(zip.size(), kEndSize + kMaxCommentSize);
  std::string tail = zip.read(zip.size() - tailSize, static_cast<size_t>(tailSize));
  // Scans backwards from the last position where a whole record fits, so the last matching
  // signature wins; with a 22-byte tail only position 0 is tried.
  for (size_t at = tail.size() - kEndSize + 1; at-- > 0;) {
    // A signature inside the comment or in entry data is skipped unless its comment length ends
    // exactly at the archive's end.
    if (le32(tail, at) != kEndSignature || at + kEndSize + le16(tail, at + 20) != tail.size())
      continue;
    CentralDirectory directory;
    directory.entries = le16(tail, at + 10);
    directory.size = le32(tail, at + 12);
    directory.offset = le32(tail, at + 16);
    // These all-ones values mean the real fields are kept in a zip64 record instead.
    if (directory.entries == 0xffff || directory.offset == 0xffffffff)
      damaged("a zip64 archive, which is not read here");
    return directory;
  }
  damaged("no end record");
}

struct EntryLocation {
  uint16_t method = 0;
  uint32_t packedSize = 0;
  uint32_t size = 0;
  uint32_t localOffset = 0;
};

std::optional<EntryLocation> findEntry(const ZipSource& zip, const CentralDirectory& directory,
                                       const std::string& name) {
  std::string records = readChecked(zip, directory.offset, directory.size, "the central directory");
  size_t at = 0;
  for (uint32_t i = 0; i < directory.entries; ++i) {
    // records.size() - at cannot underflow: `at` only grows by record sizes already checked to
    // fit.
    if (records.size() - at < kCentralSize || le32(records, at) != kCentralSignature)
      damaged("the central directory is cut short");
    size_t nameSize = le16(records, at + 28);
    // A record is its fixed part followed by name, extra field and comment, whose lengths follow
    // the name length.
    size_t recordSize = kCentralSize + nameSize + le16(records, at + 30) + le16(records, at + 32);
    if (records.size() - at < recordSize) damaged("the central directory is cut short");
    // The first matching entry is returned; a later entry with the same name is never seen.
    if (sameIgnoringCase(records.substr(at + kCentralSize, nameSize), name)) {
      EntryLocation entry;
      entry.method = le16(records, at + 10);
      entry.packedSize = le32(records, at + 20);
      entry.size = le32(records, at + 24);
      entry.localOffset = le32(records, at + 42);
      return entry;
    }
    at += recordSize;
  }
  return std::nullopt;
}

std::string inflateRaw(const std::string& packed, size_t size) {
  std::string out(size, '\0');
  z_stream z{};
  // Negative window bits select raw deflate data, with no zlib header or trailer, as zip entries
  // hold.
  if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
    throw LauncherException("cannot inflate: out of memory");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  z.avail_in = static_cast<uInt>(packed.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  // One call with Z_FINISH is enough, since the whole input and an output buffer of the expected
  // size are given; a stream that is short or has more to give fails the check below.
  int status = inflate(&z, Z_FINISH);
  uLong produced = z.total_out;
  inflateEnd(&z);
  if (status != Z_STREAM_END || produced != size) damaged("an entry does not inflate to its size");
  return out;
}

}  // namespace

std::optional<std::string> readZipEntry(const ZipSource& zip, const std::string& name,
                                        size_t maxSize) {
  std::optional<EntryLocation> entry = findEntry(zip, findCentralDirectory(zip), name);
  if (!entry) return std::nullopt;
  if (entry->method != kStored && entry->method != kDeflated)
    throw LauncherException("holds " + name + " compressed with method " +
                            std::to_string(entry->method) + " (only stored and deflated are read)");
  // Deflate never grows data by more than a few bytes per block.
  if (entry->size > maxSize || entry->packedSize > uint64_t{entry->size} + entry->size / 8 + 64 ||
      (entry->method == kStored && entry->packedSize != entry->size))
    damaged(name + " has an unlikely size");
  std::string local = readChecked(zip, entry->localOffset, kLocalSize, "a local header");
  if (le32(local, 0) != kLocalSignature) damaged("no local header where the directory points");
  // The data follows the local header's own name and extra field, whose lengths may differ from
  // the central record's; 64-bit sums cannot wrap.
  uint64_t dataOffset =
      uint64_t{entry->localOffset} + kLocalSize + le16(local, 26) + le16(local, 28);
  std::string packed = readChecked(zip, dataOffset, entry->packedSize, "an entry");
  return entry->method == kStored ? packed : inflateRaw(packed, entry->size);
}

}  // namespace vd::pack
