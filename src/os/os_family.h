#pragma once

namespace vd::os {

// Asks the system whether it is of the Windows 9x family (95, 98, Me). False elsewhere, and
// when the system answers no version query.
bool queryWindows9x();

}  // namespace vd::os
