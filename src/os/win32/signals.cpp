#include "os/signals.h"

#include <windows.h>

namespace vd::os {

// A console's Ctrl+C and the end of a session reach a Windows launcher by other ways (the
// console's default handler, the window's session messages), not as signals.
bool catchTerminationSignals() { return false; }

int terminationSignal() { return 0; }

NativeHandle terminationNotice() { return kNoNativeHandle; }

bool waitForTerminationSignal() { return false; }

void endBySignal(int signal) { ExitProcess(static_cast<UINT>(128 + signal)); }

}  // namespace vd::os
