#pragma once
// The forms a path is written in on this system: where it is anchored and how names compare.
#include <string>

#include "os/files.h"

namespace vd::os {

// File names compare ignoring case (ASCII letters) on Windows, exactly on POSIX.
#ifdef _WIN32
inline constexpr bool kNamesIgnoreCase = true;
#else
inline constexpr bool kNamesIgnoreCase = false;
#endif

// A path anchored at the root of a drive it does not name: "\Java" on Windows (a "\\server"
// path names its server), "/usr" on POSIX.
inline bool startsAtDriveRoot(const std::string& path) {
  if (path.empty() || path[0] != kPathSeparator) return false;
#ifdef _WIN32
  return path.size() < 2 || !isPathSeparator(path[1]);
#else
  return true;
#endif
}

// A path that names the same place whatever the current directory and drive: "C:\...",
// "C:/..." or "\\server\share\..." on Windows, any path starting with "/" on POSIX.
inline bool isFullyQualifiedPath(const std::string& path) {
#ifdef _WIN32
  if (path.size() >= 2 && isPathSeparator(path[0]) && isPathSeparator(path[1])) return true;
  char drive = path.empty() ? '\0' : static_cast<char>(path[0] | 0x20);
  return path.size() >= 3 && drive >= 'a' && drive <= 'z' && path[1] == ':' &&
         isPathSeparator(path[2]);
#else
  return !path.empty() && path[0] == '/';
#endif
}

}  // namespace vd::os
