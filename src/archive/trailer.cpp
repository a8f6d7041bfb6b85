#include "archive/trailer.h"

#include <vector>

#include "archive/archive_format.h"
#include "archive/archive_reader.h"
#include "core/exceptions.h"
#include "os/files.h"

namespace vd {
namespace {

constexpr const char* kIdentificationUnreadable = "Unable to read launcher identification value.";
constexpr int64_t kSearchBlock = 64 * 1024;
constexpr int64_t kIdentificationBytes = 4;

bool readAt(std::FILE* stream, int64_t position, unsigned char* buffer, size_t count) {
  return os::seekFile(stream, position, SEEK_SET) &&
         std::fread(buffer, 1, count, stream) == count;
}

// One block of the file, read once; a match near its start may look before it.
struct SearchBlock {
  std::FILE* stream;
  int64_t low;
  std::vector<unsigned char> bytes;

  uint32_t valueAt(int64_t at) const {
    return decodeBigEndian32(&bytes[static_cast<size_t>(at - low)]);
  }
};

// A real trailer follows the launcher executable, so its index starts after the file's first
// byte and before the trailer. The executable's own code and data may hold the identification
// bytes too; such a match is passed over.
bool plausibleTrailerAt(const SearchBlock& block, int64_t at) {
  constexpr int64_t kOffsetAndKind = 5;
  if (at < kOffsetAndKind) return false;
  int64_t indexOffset;
  if (at - 4 >= block.low) {
    indexOffset = block.valueAt(at - 4);
  } else {
    unsigned char bytes[4];
    if (!readAt(block.stream, at - 4, bytes, sizeof bytes)) return false;
    indexOffset = decodeBigEndian32(bytes);
  }
  return indexOffset > 0 && indexOffset <= at - kOffsetAndKind;
}

}  // namespace

// Every block is read once and every match in it checked where it stands, so a tail full of
// identification-like bytes costs no more than any other tail of its length.
int64_t findTrailerTail(std::FILE* stream, int64_t streamBytes) {
  if (streamBytes < kIdentificationBytes) throw LauncherException(kIdentificationUnreadable);
  SearchBlock block{stream, 0, {}};
  int64_t high = streamBytes;
  for (;;) {
    block.low = high > kSearchBlock ? high - kSearchBlock : 0;
    block.bytes.resize(static_cast<size_t>(high - block.low));
    if (!readAt(stream, block.low, block.bytes.data(), block.bytes.size()))
      throw LauncherException(kIdentificationUnreadable);
    for (int64_t at = high - kIdentificationBytes; at >= block.low; --at)
      if (block.valueAt(at) == kLauncherIdentification && plausibleTrailerAt(block, at))
        return streamBytes - at - kIdentificationBytes;
    if (block.low == 0) return 0;
    // The next block overlaps by three bytes so that a value across the border is seen.
    high = block.low + kIdentificationBytes - 1;
  }
}

int readLauncherKind(std::FILE* stream, int64_t streamBytes, int64_t tail) {
  int64_t position = streamBytes - tail - kTrailerSize;
  unsigned char kind = 0;
  if (position < 0 || !readAt(stream, position, &kind, 1)) return -1;
  return kind;
}

}  // namespace vd
