/*
 * Copying permissions between files does nothing here and reports success.
 */
#include "os/file_permissions.h"

namespace vd::os {

bool copyFilePermissions(const std::string&, const std::string&) { return true; }

}  // namespace vd::os
