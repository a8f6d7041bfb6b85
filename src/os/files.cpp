/*
 * Copies one chunk through a caller's buffer, reporting how much of a short read reached the
 * target.
 */
#include "os/files.h"

#include <cerrno>

namespace vd::os {

ChunkCopy copyChunkThroughBuffer(std::FILE* source, std::FILE* target, char* buffer,
                                 size_t count) {
  ChunkCopy copy;
  size_t got = std::fread(buffer, 1, count, source);
  copy.sourceEnded = got < count;
  // Cleared so that a failed write reports only its own error number, or 0 if none was set.
  errno = 0;
  copy.bytes = std::fwrite(buffer, 1, got, target);
  if (copy.bytes < got || std::fflush(target) != 0) {
    copy.writeFailed = true;
    copy.errorNumber = errno;
  }
  return copy;
}

}  // namespace vd::os
