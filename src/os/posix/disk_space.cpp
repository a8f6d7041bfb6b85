/*
 * Asks statvfs about a directory's file system, climbing to parents while the path does not exist,
 * and reports free space as f_bavail blocks of f_frsize bytes.
 */
#include "os/disk_space.h"

#include <sys/statvfs.h>

#include <cerrno>

#include "os/system_error.h"

namespace vd::os {
namespace {

// The directory may not exist yet: its nearest existing ancestor holds its file system.
std::string parentOf(const std::string& path) {
  // Examples: "/a/b/" gives "/a", "/a" gives "/", "a" gives ".", "///" gives "/".
  size_t end = path.find_last_not_of('/');
  if (end == std::string::npos) return "/";
  size_t slash = path.find_last_of('/', end);
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

DiskSpace queryDiskSpace(const std::string& directory) {
  std::string path = directory.empty() ? "." : directory;
  struct statvfs info;
  while (statvfs(path.c_str(), &info) != 0) {
    int error = errno;
    std::string parent = parentOf(path);
    // Other errors, such as permission denied, end the climb, as does a path that is its own
    // parent ("/" or ".").
    if ((error != ENOENT && error != ENOTDIR) || parent == path)
      return {0, 0, "statvfs failed  ==>  " + systemErrorText(static_cast<uint32_t>(error))};
    path = parent;
  }
  // f_bavail counts blocks free to unprivileged users, leaving out the reserved ones.
  return {static_cast<uint64_t>(info.f_frsize), static_cast<uint64_t>(info.f_bavail), std::string()};
}

}  // namespace vd::os
