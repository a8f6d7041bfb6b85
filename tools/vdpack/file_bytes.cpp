/*
 * Reads a whole file into a byte vector in 1 MiB chunks. It raises LauncherException, with the
 * caller's `what` prefix, when the file cannot be opened or read.
 */
#include "file_bytes.h"

#include <cstdio>

#include "core/exceptions.h"
#include "os/files.h"

namespace vd::pack {

std::vector<uint8_t> readFileBytes(const std::string& path, const std::string& what) {
  os::UniqueFile file = os::openFile(path, "rb");
  // A directory is rejected explicitly, because opening one for reading may still succeed.
  if (!file || os::isDirectory(path)) throw LauncherException("cannot open " + what + path);
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> buffer(1 << 20);
  // fread returns 0 both at end of file and on error; the ferror check afterwards tells the two
  // apart.
  while (size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get()))
    bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + static_cast<long>(got));
  if (std::ferror(file.get())) throw LauncherException("cannot read " + what + path);
  return bytes;
}

}  // namespace vd::pack
