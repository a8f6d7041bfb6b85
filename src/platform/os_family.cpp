/*
 * Keeps the Windows 9x answer in process state, filled once and then read.
 */
#include "os/os_family.h"

#include "launcher/process_state.h"

namespace vd {

bool isWindows9x() { return processState().windows9x; }

void initWindows9xFlag() { processState().windows9x = os::queryWindows9x(); }

}  // namespace vd
