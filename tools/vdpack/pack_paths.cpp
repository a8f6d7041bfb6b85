/*
 * Splits and resolves the paths vdpack is given. directoryOf and baseName cut a path at its last
 * separator, and relativeTo joins a path onto a base directory unless the path is absolute.
 */
#include "pack_paths.h"

#include "os/files.h"

namespace vd::pack {
namespace {

bool isAbsolutePath(const std::string& path) {
  if (!path.empty() && os::isPathSeparator(path[0])) return true;
#ifdef _WIN32
  // On Windows, a drive path such as "C:\x" also counts as absolute; "C:x" does not.
  if (path.size() > 2 && path[1] == ':' && os::isPathSeparator(path[2])) return true;
#endif
  return false;
}

}  // namespace

std::string directoryOf(const std::string& path) {
  size_t end = path.size();
  while (end > 0 && !os::isPathSeparator(path[end - 1])) --end;
  if (end == 0) return std::string();
  // A leading root separator is kept: "/a" gives "/", "dir/a" gives "dir", and "a" gives an empty
  // string.
  return end == 1 ? path.substr(0, 1) : path.substr(0, end - 1);
}

std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string relativeTo(const std::string& baseDirectory, const std::string& path) {
  if (baseDirectory.empty() || isAbsolutePath(path)) return path;
  return os::joinPath(baseDirectory, path);
}

}  // namespace vd::pack
