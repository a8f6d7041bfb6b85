#pragma once
#include <cstdint>
#include <string>

namespace vd {

// Whether the file system of `directory` (the current directory's when it is empty) has room
// for `bytes` written as `files` files, counted in whole clusters. A failed query raises a
// LauncherException naming the system call, followed by the system's text.
bool hasEnoughDiskSpace(const std::string& directory, uint64_t bytes, uint64_t files);

}  // namespace vd
