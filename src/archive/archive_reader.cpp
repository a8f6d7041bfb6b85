/*
 * Reads big-endian fields from a stdio stream while counting the bytes left before a limit, so
 * that no read goes past it. Every failed read raises a LauncherException carrying the caller's
 * message, except tryReadByte, which returns false. streamSize measures a stream and puts its
 * position back.
 */
#include "archive/archive_reader.h"

#include "archive/archive_format.h"
#include "core/exceptions.h"
#include "os/files.h"

namespace vd {

// The budget is the limit minus the current position: position 100 and limit 160 leave 60 bytes. A
// failed tell, or a position past the limit, leaves 0, so every read fails.
ArchiveReader::ArchiveReader(std::FILE* stream, int64_t limit) : stream_(stream) {
  int64_t position = os::tellFile(stream);
  remaining_ = position < 0 || limit < position ? 0 : limit - position;
}

bool ArchiveReader::tryReadByte(uint8_t& value) {
  // The byte is counted only after fread delivers it.
  if (remaining_ < 1 || std::fread(&value, 1, 1, stream_) != 1) return false;
  --remaining_;
  return true;
}

uint8_t ArchiveReader::readByte(const char* message) {
  uint8_t value = 0;
  readExactly(&value, 1, message);
  return value;
}

uint16_t ArchiveReader::readBigEndian16(const char* message) {
  unsigned char bytes[2];
  readExactly(bytes, sizeof bytes, message);
  return decodeBigEndian16(bytes);
}

uint32_t ArchiveReader::readBigEndian32(const char* message) {
  unsigned char bytes[4];
  readExactly(bytes, sizeof bytes, message);
  return decodeBigEndian32(bytes);
}

std::string ArchiveReader::readBytes(size_t count, const char* message) {
  // The length is checked before the string is allocated, so a huge count cannot allocate memory
  // the stream could never fill.
  if (static_cast<uint64_t>(count) > static_cast<uint64_t>(remaining_))
    throw LauncherException(message);
  std::string bytes(count, '\0');
  readExactly(bytes.data(), count, message);
  return bytes;
}

void ArchiveReader::readExactly(void* buffer, size_t count, const char* message) {
  if (static_cast<uint64_t>(count) > static_cast<uint64_t>(remaining_) ||
      std::fread(buffer, 1, count, stream_) != count)
    throw LauncherException(message);
  // The budget shrinks only after the whole read succeeds.
  remaining_ -= static_cast<int64_t>(count);
}

int64_t streamSize(std::FILE* stream) {
  int64_t position = os::tellFile(stream);
  // The stream is returned to where it was; any failed seek or tell gives -1.
  if (position < 0 || !os::seekFile(stream, 0, SEEK_END)) return -1;
  int64_t size = os::tellFile(stream);
  if (!os::seekFile(stream, position, SEEK_SET)) return -1;
  return size;
}

}  // namespace vd
