/*
 * Returns the running executable's path by reading the /proc/self/exe link, or an empty string on
 * failure.
 */
#include "os/module.h"

#include <unistd.h>

#include <climits>

namespace vd::os {

std::string moduleFileName() {
  char buffer[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return std::string();
  return std::string(buffer, static_cast<size_t>(length));
}

}  // namespace vd::os
