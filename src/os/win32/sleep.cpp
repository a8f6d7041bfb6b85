/*
 * Pauses the calling thread for the given number of milliseconds through Sleep.
 */
#include "os/sleep.h"

#include <windows.h>

namespace vd::os {

void sleepMilliseconds(unsigned milliseconds) { Sleep(milliseconds); }

}  // namespace vd::os
