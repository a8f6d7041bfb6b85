#include "archive/runtime_package_inflate.h"

#include <zlib.h>

#include <string>
#include <vector>

#include "archive/runtime_package.h"
#include "core/exceptions.h"

namespace vd {
namespace {

// zlib copies the last 32 KiB of every output buffer into its window: large buffers make
// that copy rare.
constexpr size_t kChunk = 1024 * 1024;

}  // namespace

struct RuntimeEntryInflater::Stream {
  z_stream z{};
  std::vector<char> out = std::vector<char>(kChunk);
};

RuntimeEntryInflater::RuntimeEntryInflater(const FileIndexEntry& entry, Sink sink)
    : entry_(entry), sink_(std::move(sink)), stream_(std::make_unique<Stream>()) {
  // gzip only (no zlib header accepted): zlib then checks the member's CRC-32 and size.
  if (inflateInit2(&stream_->z, kRuntimeGzipWindowBits) != Z_OK)
    throw LauncherException("Cannot inflate " + entry.name + ": out of memory.");
}

RuntimeEntryInflater::~RuntimeEntryInflater() { inflateEnd(&stream_->z); }

void RuntimeEntryInflater::feed(const char* bytes, size_t size) {
  z_stream& z = stream_->z;
  if (ended_ && size > 0)
    throw LauncherException("The runtime package is damaged: " + entry_.name +
                            " has bytes after its deflated stream.");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
  z.avail_in = static_cast<uInt>(size);
  // Until the input is used up and the output buffer was not filled to the brim (inflate may
  // hold back output it had no room for).
  do {
    z.next_out = reinterpret_cast<Bytef*>(stream_->out.data());
    z.avail_out = static_cast<uInt>(kChunk);
    int status = inflate(&z, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) fail(status);
    deliver(kChunk - z.avail_out);
    if (status == Z_BUF_ERROR) return;  // no progress without more input
    if (status == Z_STREAM_END) {
      ended_ = true;
      if (z.avail_in > 0)
        throw LauncherException("The runtime package is damaged: " + entry_.name +
                                " has bytes after its deflated stream.");
      return;
    }
  } while (z.avail_in > 0 || z.avail_out == 0);
}

void RuntimeEntryInflater::finish() {
  if (!ended_)
    throw LauncherException("The runtime package is damaged: the deflated stream of " +
                            entry_.name + " ends early.");
  if (produced_ != entry_.decompressedSize)
    throw LauncherException("The runtime package is damaged: " + entry_.name + " inflates to " +
                            std::to_string(produced_) + " bytes instead of " +
                            std::to_string(entry_.decompressedSize) + ".");
}

void RuntimeEntryInflater::deliver(size_t size) {
  if (size == 0) return;
  produced_ += size;
  // A stream that goes on past the index's size is refused before its excess is written.
  if (produced_ > entry_.decompressedSize)
    throw LauncherException("The runtime package is damaged: " + entry_.name +
                            " inflates to more than " + std::to_string(entry_.decompressedSize) +
                            " bytes.");
  sink_(stream_->out.data(), size);
}

void RuntimeEntryInflater::fail(int status) {
  if (status == Z_MEM_ERROR)
    throw LauncherException("Cannot inflate " + entry_.name + ": out of memory.");
  std::string detail = stream_->z.msg ? stream_->z.msg : "error " + std::to_string(status);
  // zlib's words for the checks of the gzip trailer.
  if (detail == "incorrect data check")
    throw LauncherException("The runtime package is damaged: " + entry_.name +
                            " does not match the CRC-32 of its deflated stream.");
  if (detail == "incorrect length check")
    throw LauncherException("The runtime package is damaged: " + entry_.name +
                            " does not have the size its deflated stream gives.");
  throw LauncherException("The runtime package is damaged: the deflated stream of " + entry_.name +
                          " is invalid (" + detail + ").");
}

}  // namespace vd
