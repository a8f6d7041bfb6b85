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

TrailerFound searchLauncherFile(const std::string& path) {
  os::UniqueFile file = os::openFile(path, "rb");
  if (!file) return {-1, 0};
  int64_t size = streamSize(file.get());
  int64_t tail = findTrailerTail(file.get(), size);
  return {readLauncherKind(file.get(), size, tail), tail};
}

}  // namespace

int launcherKind(const std::string& path) { return searchLauncherFile(path).kind; }

int LauncherArchive::kind(const std::string& launcherFile) {
  if (kind_ != kUnknownKind) return kind_;
  TrailerFound found = searchLauncherFile(launcherFile);
  kind_ = found.kind;
  tailSize_ = found.tail;
  return kind_;
}

}  // namespace vd
