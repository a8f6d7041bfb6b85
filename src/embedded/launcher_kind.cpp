// The launcher kind of a launcher file, found by the trailer search.
#include <string>

#include "archive/archive_reader.h"
#include "archive/trailer.h"
#include "embedded/launcher_archive.h"
#include "os/files.h"

namespace vd {
namespace {

struct TrailerFound {
  int kind;
  int64_t tail;
};

TrailerFound searchLauncherStream(std::FILE* file) {
  int64_t size = streamSize(file);
  int64_t tail = findTrailerTail(file, size);
  return {readLauncherKind(file, size, tail), tail};
}

TrailerFound searchLauncherFile(const std::string& path) {
  os::UniqueFile file = os::openFile(path, "rb");
  if (!file) return {-1, 0};
  return searchLauncherStream(file.get());
}

}  // namespace

int launcherKind(const std::string& path) { return searchLauncherFile(path).kind; }

int LauncherArchive::kind(const std::string& launcherFile) {
  if (kind_ != kUnknownKind) return kind_;
  // The opened archive's own stream, not its name: that may name another file by now.
  TrailerFound found = stream_ && launcherFile == file_ ? searchLauncherStream(stream_.get())
                                                        : searchLauncherFile(launcherFile);
  kind_ = found.kind;
  tailSize_ = found.tail;
  return kind_;
}

}  // namespace vd
