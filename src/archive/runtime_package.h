#pragma once
// The package of the JVM installer: the installer stub followed by a runtime's files in the
// launcher archive's layout (the bytes back to back, the file index, the trailer). In its
// index an entry's type says what the entry is and its name is the path below the destination
// with "/" between the components.
//
// An entry's bytes are stored in one of two ways, told apart by the index's compressed flag:
//
//   stored (flag 0)    the file's bytes as they are.
//   deflated (flag 1)  one gzip member (RFC 1952) holding the file: a 10-byte header without
//                      optional fields, the deflate stream, then the CRC-32 and the size of
//                      the file's bytes (4 bytes each, little-endian as gzip has them). The
//                      decompressed count is 1 and the decompressed size is the file's size.
//
// For both, the length is the number of stored bytes and the file id is the CRC-32 (zlib's
// crc32) of the stored bytes. So the installer proves the whole package intact by checksums alone
// before it writes anything (for a deflated entry also that the size in its gzip trailer is the one
// in the index), and inflates only once, while writing; inflating checks the stream's own CRC-32
// and size of what it produced. Packages made before entries were deflated hold only stored
// entries and read as before.
#include <cstddef>
#include <cstdint>
#include <string>

namespace vd {

enum RuntimeEntryKind : int {
  kRuntimeFile = 0,
  kRuntimeExecutable = 1,  // a file that gets the executable bits where the system has them
  kRuntimeDirectory = 2,   // no bytes; for directories that would otherwise not be made
  kRuntimeJvmFile = 3,     // the jvm file, written last so that it marks a finished install
};
inline constexpr int kRuntimeEntryKindCount = 4;
// The one name the jvm file has, at the top of the destination.
inline constexpr const char* kRuntimeJvmFileName = "jvm";

// zlib's window bits for a gzip member with a 32 KiB window (15, plus 16 for the gzip wrapper).
inline constexpr int kRuntimeGzipWindowBits = 15 + 16;
// The gzip header as the packer writes it, and the trailer that ends every member.
inline constexpr size_t kRuntimeGzipHeaderSize = 10;
inline constexpr size_t kRuntimeGzipTrailerSize = 8;

// Why `name` cannot be an entry's path, or empty when it can: it must be relative and stay
// below the destination, each component a plain file name (no "..", no drive, no "\").
std::string runtimePathProblem(const std::string& name);

}  // namespace vd
