/*
 * Copies one chunk between two streams through the caller's buffer.
 */
#include "os/file_copy.h"

namespace vd::os {

ChunkCopy copyChunk(std::FILE* source, std::FILE* target, char* buffer, size_t count) {
  return copyChunkThroughBuffer(source, target, buffer, count);
}

}  // namespace vd::os
