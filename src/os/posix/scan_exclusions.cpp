/*
 * Compares a directory, with its trailing slash, against four fixed system roots.
 */
#include "os/scan_exclusions.h"

namespace vd::os {

bool isSystemPseudoDirectory(const std::string& dir) {
  return dir == "/proc/" || dir == "/sys/" || dir == "/dev/" || dir == "/run/";
}

}  // namespace vd::os
