#include <windows.h>

#include "launcher/entry.h"
#include "os/command_line.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  vd::ProcessStart start;
  start.instance = instance;
  start.showCommand = showCommand;
  start.readArguments = vd::os::processArguments;
  return vd::runLauncherProcess(start);
}
