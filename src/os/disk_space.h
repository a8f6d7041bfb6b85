#pragma once
#include <cstdint>
#include <string>

namespace vd::os {

// What the system reports for a directory's file system. A failed query leaves the counts 0
// and names the system call followed by the system's text in `failure`.
struct DiskSpace {
  uint64_t clusterBytes = 0;
  uint64_t freeClusters = 0;
  std::string failure;
};

DiskSpace queryDiskSpace(const std::string& directory);

}  // namespace vd::os
