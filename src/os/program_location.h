#pragma once
// Where a program named without a directory is found, and the file a path ends up at once
// its symbolic links are followed.
#include <optional>
#include <string>

namespace vd::os {

// The first directory of the PATH variable, in order, that holds a file of that name (POSIX:
// an executable file), with the name appended; nullopt when none does or PATH is unset.
std::optional<std::string> findOnSearchPath(const std::string& name);

// The absolute path of an existing file with every symbolic link resolved (Windows: the full
// path name, which has no links to resolve here); nullopt when the path leads nowhere.
std::optional<std::string> resolvedPath(const std::string& path);

}  // namespace vd::os
