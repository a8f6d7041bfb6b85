/*
 * Turns console mode on at most once, also watching console interrupts, and reads a program's
 * CONSOLE flag, which is off by default.
 */
#include "launcher/console_mode.h"

#include "launcher/termination.h"
#include "ui/status.h"

namespace vd {

void enterConsoleMode() {
  if (isConsoleMode()) return;
  setConsoleMode(true);
  watchConsoleInterrupts();
}

bool programAsksForConsole(const TagFile& program) { return program.getBoolean("CONSOLE", false); }

}  // namespace vd
