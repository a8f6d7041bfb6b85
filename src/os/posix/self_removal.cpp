/*
 * Fixed POSIX answers: the running file is removable, there is no Windows directory and no batch.
 */
#include "os/self_removal.h"

namespace vd::os {

bool runningExecutableRemovable() { return true; }
std::string windowsDirectory() { return std::string(); }
bool startDetachedBatch(const std::string&) { return false; }

}  // namespace vd::os
