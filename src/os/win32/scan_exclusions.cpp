#include "os/scan_exclusions.h"

namespace vd::os {

// Every directory of a Windows drive holds ordinary files.
bool isSystemPseudoDirectory(const std::string&) { return false; }

}  // namespace vd::os
