/*
 * Copies one file into a gzip member while counting the size and CRC-32 of both the source bytes
 * and the bytes written. Deflater owns the zlib stream and its gzip header for the length of one
 * copy; deflateFile feeds it one chunk at a time and drains all output for a chunk before reading
 * the next.
 */
#include "jre_deflate.h"

#include <zlib.h>

#include <vector>

#include "archive/runtime_package.h"
#include "core/exceptions.h"
#include "os/files.h"

namespace vd::pack {
namespace {

// The input and output buffers both have this size, 1 MiB.
constexpr size_t kChunk = 1 << 20;

class Deflater {
 public:
  explicit Deflater(const std::string& source) {
    if (deflateInit2(&z_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRuntimeGzipWindowBits, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
      throw LauncherException("cannot deflate " + source + ": out of memory");
    // The rest of the header stays zeroed: no name, comment or time.
    header_.os = 255;  // unknown: the same installer whichever system packs it
    deflateSetHeader(&z_, &header_);
  }
  ~Deflater() { deflateEnd(&z_); }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  z_stream& stream() { return z_; }

 private:
  z_stream z_{};
  // Kept as a member because zlib holds a pointer to it and reads it only when it writes the
  // header.
  gz_header header_{};  // read by deflate until the header is out
};

uint32_t continueCrc(uint32_t crc, const char* bytes, size_t size) {
  return static_cast<uint32_t>(crc32_z(crc, reinterpret_cast<const Bytef*>(bytes), size));
}

}  // namespace

DeflatedCopy deflateFile(const std::string& source, const std::string& target) {
  os::UniqueFile in = os::openFile(source, "rb");
  if (!in) throw LauncherException("cannot open " + source);
  os::UniqueFile out = os::openFile(target, "wb");
  if (!out) throw LauncherException("cannot create " + target);
  Deflater deflater(source);
  z_stream& z = deflater.stream();
  std::vector<char> input(kChunk), output(kChunk);
  DeflatedCopy copy;
  int flush = Z_NO_FLUSH;
  while (flush != Z_FINISH) {
    size_t got = std::fread(input.data(), 1, kChunk, in.get());
    if (std::ferror(in.get())) throw LauncherException("cannot read " + source);
    copy.crc = continueCrc(copy.crc, input.data(), got);
    copy.size += got;
    // Example: a file of exactly 1 MiB fills the first read without reaching end of file, so a
    // second read gets 0 bytes and only then finishes the stream; an empty file finishes on the
    // first pass and still gets a header and trailer.
    flush = std::feof(in.get()) ? Z_FINISH : Z_NO_FLUSH;
    z.next_in = reinterpret_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(got);
    // Repeats while deflate fills the whole output buffer, since more output may be pending.
    do {
      z.next_out = reinterpret_cast<Bytef*>(output.data());
      z.avail_out = static_cast<uInt>(kChunk);
      deflate(&z, flush);  // cannot fail on a stream set up as above
      size_t have = kChunk - z.avail_out;
      if (std::fwrite(output.data(), 1, have, out.get()) != have)
        throw LauncherException("cannot write " + target);
      copy.storedCrc = continueCrc(copy.storedCrc, output.data(), have);
      copy.storedSize += have;
    } while (z.avail_out == 0);
  }
  // Released first so the UniqueFile does not close it again; closing flushes buffered output, so
  // its failure counts as a write failure.
  if (std::fclose(out.release()) != 0) throw LauncherException("cannot write " + target);
  return copy;
}

}  // namespace vd::pack
