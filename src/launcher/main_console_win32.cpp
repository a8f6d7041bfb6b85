// The console launcher's entry: a console-subsystem program, so that the console it is started
// from stays its own and waits for it, and its standard handles are those of its caller.
#include <windows.h>

#include "launcher/windows_entry.h"

int main() { return vd::runWindowsLauncher(GetModuleHandleA(nullptr), SW_HIDE, true); }
