/*
 * Path helpers over the os layer: existence by a probe that opens for reading, the parent by the
 * last separator, and the system's short name.
 */
#include "platform/path_queries.h"

#include "core/log.h"
#include "core/text.h"
#include "os/files.h"

namespace vd {

bool fileExists(const std::string& path) {
  // A file held open elsewhere still counts as existing. Only a failed probe logs the system's
  // error text.
  switch (os::probeFileForReading(path)) {
    case os::ProbeResult::kOpened:
    case os::ProbeResult::kInUse:
      return true;
    case os::ProbeResult::kMissing:
      return false;
    case os::ProbeResult::kFailed:
      break;
  }
  writeLog(lastErrorText(), kLogPlain);
  return false;
}

std::string parentDirectory(const std::string& path) {
  // Example: "a/b/c" gives "a/b", "a/b/" gives "a/b", and "abc" gives empty.
  for (size_t i = path.size(); i > 0; --i)
    if (os::isPathSeparator(path[i - 1])) return path.substr(0, i - 1);
  return std::string();
}

std::string shortPathName(const std::string& path) { return os::systemShortPath(path); }

}  // namespace vd
