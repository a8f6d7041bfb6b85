#pragma once
// Console mode: the launcher of a command-line tool. No progress window or line, messages on
// standard error, no question ever asked (a choice counts as cancelled), a JVM that cannot be
// found ends the run with an error, and interrupts typed at the console go to the application,
// which the launcher waits for. On when the launcher is the Windows console launcher, or when
// the instruction program's file holds CONSOLE: 1.
#include "archive/tag_file.h"

namespace vd {

// Switches the run into console mode; on Windows it also takes Ctrl+C and Ctrl+Break.
void enterConsoleMode();

// Whether an instruction program's tag file asks for console mode (CONSOLE, a boolean).
bool programAsksForConsole(const TagFile& program);

}  // namespace vd
