/*
 * Marking a file executable succeeds without change, and no file reads as executable.
 */
#include "os/executable_mode.h"

namespace vd::os {

bool makeExecutable(const std::string&) { return true; }

bool isExecutableFile(const std::string&) { return false; }

}  // namespace vd::os
