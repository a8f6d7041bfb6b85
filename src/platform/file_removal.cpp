#include "platform/file_removal.h"

#include "core/log.h"
#include "core/text.h"
#include "os/files.h"
#include "platform/directory_walker.h"

namespace vd {
namespace {

// Removes every file it is shown; the directories are left for afterwards, when they are empty.
class TreeDeleter : public DirectoryWalker {
 public:
  TreeDeleter() : DirectoryWalker(false) {}
  bool onFile(const std::string& path) override {
    deleteFileOrEmptyDirectory(path);
    return false;
  }
  // A directory that may not be listed or changed (chmod 000 by the program that ran in it)
  // would otherwise stay with everything in it.
  bool skipDirectory(const std::string& dir) override {
    std::string path = dir;
    while (path.size() > 1 && os::isPathSeparator(path.back())) path.pop_back();
    os::makeDirectoryRemovable(path);
    return false;
  }
};

void deleteTree(const std::string& dir) {
  TreeDeleter deleter;
  deleter.walk(dir);
  const std::vector<std::string>& visited = deleter.visited();
  for (auto it = visited.rbegin(); it != visited.rend(); ++it) deleteFileOrEmptyDirectory(*it);
}

}  // namespace

void deletePath(const std::string& path) {
  os::PathKind kind = os::pathInfo(path).kind;
  if (kind == os::PathKind::kMissing) return;
  if (kind == os::PathKind::kDirectory)
    deleteTree(path);
  else
    deleteFileOrEmptyDirectory(path);
}

bool deleteFileOrEmptyDirectory(const std::string& path) {
  os::PathInfo info = os::pathInfo(path);
  if (info.kind != os::PathKind::kMissing && info.readOnly) os::clearReadOnly(path);
  bool asDirectory =
      info.kind == os::PathKind::kDirectory || info.kind == os::PathKind::kDirectoryLink;
  bool removed = asDirectory ? os::removeDirectory(path) : os::removeFile(path);
  if (!removed) writeLog("Could not delete " + path + " :  " + lastErrorText(), kLogWarning);
  return removed;
}

}  // namespace vd
