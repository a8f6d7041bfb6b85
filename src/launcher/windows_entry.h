#pragma once
// What the two Windows entries (main_win32.cpp, main_console_win32.cpp) share. Header-only:
// the executables' own files stay out of vd_launcher.
#include <windows.h>

#include "launcher/entry.h"
#include "launcher/termination.h"
#include "os/command_line.h"

namespace vd {

inline int runWindowsLauncher(HINSTANCE instance, int showCommand, bool console) {
  ProcessStart start;
  start.instance = instance;
  start.showCommand = showCommand;
  start.readArguments = os::processArguments;
  start.console = console;
  return finishProcess(runLauncherProcess(start));
}

}  // namespace vd
