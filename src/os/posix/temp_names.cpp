/*
 * Takes the temporary directory from TMPDIR or /tmp, and creates an empty file under a new
 * hex-numbered name, trying numbers in turn from a clock-and-pid start.
 */
#include "os/temp_names.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

#include "os/environment.h"
#include "os/path.h"

namespace vd::os {

std::string systemTempPath() {
  std::optional<std::string> dir = getEnvironmentVariable("TMPDIR");
  std::string path = dir && !dir->empty() ? *dir : std::string("/tmp");
  // The result always ends with the separator, so a file name can be appended directly.
  return path.back() == kPathSeparator ? path : path + kPathSeparator;
}

namespace {

constexpr unsigned kUniqueNumbers = 0xFFFF;

std::string candidateName(const std::string& directory, const std::string& prefix, unsigned number) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "%X", number);
  return joinPath(directory, prefix + hex + ".tmp");
}

}  // namespace

// As the Windows call does: a 16-bit number from the clock, counted up past names in use.
std::optional<std::string> createUniqueFile(const std::string& directory, const std::string& prefix) {
  unsigned start = static_cast<unsigned>(std::time(nullptr)) ^ static_cast<unsigned>(getpid());
  for (unsigned i = 0; i < kUniqueNumbers; ++i) {
    // Numbers run from 1 to 0xFFFF and wrap: a start of 0xFFFE gives 0xFFFF, then 1, then 2.
    unsigned number = (start + i) % kUniqueNumbers + 1;
    std::string name = candidateName(directory, prefix, number);
    // O_EXCL fails on an existing name, so only a newly created file is claimed.
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
      close(fd);
      return name;
    }
    // Any error other than a taken name ends the search, with errno kept.
    if (errno != EEXIST) return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

bool isTransientTempNameError(uint32_t) { return false; }

}  // namespace vd::os
