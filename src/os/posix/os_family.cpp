#include "os/os_family.h"

namespace vd::os {

bool queryWindows9x() { return false; }

}  // namespace vd::os
