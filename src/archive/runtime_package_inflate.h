#pragma once
// Inflating a deflated entry of the JVM installer's package (the layout is in
// runtime_package.h), fed with its stored bytes piece by piece.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "archive/file_index.h"

namespace vd {

class RuntimeEntryInflater {
 public:
  using Sink = std::function<void(const char*, size_t)>;

  // Hands the file's bytes of `entry` to `sink` in pieces of at most 1 MiB.
  RuntimeEntryInflater(const FileIndexEntry& entry, Sink sink);
  ~RuntimeEntryInflater();
  RuntimeEntryInflater(const RuntimeEntryInflater&) = delete;
  RuntimeEntryInflater& operator=(const RuntimeEntryInflater&) = delete;

  // The next stored bytes. Raises LauncherException for a damaged stream, bytes after its end,
  // more bytes than the index's size, or a file that fails the stream's CRC-32 or size.
  void feed(const char* bytes, size_t size);
  // After the last stored byte: raises LauncherException when the stream has not ended or the
  // file is not the index's size.
  void finish();

 private:
  struct Stream;
  void deliver(size_t size);
  [[noreturn]] void fail(int status);

  const FileIndexEntry& entry_;
  Sink sink_;
  std::unique_ptr<Stream> stream_;
  uint64_t produced_ = 0;
  bool ended_ = false;
};

}  // namespace vd
