/*
 * Windows GUI entry: runs the shared launcher with console set to false.
 */
#include <windows.h>

#include "launcher/windows_entry.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
  return vd::runWindowsLauncher(instance, showCommand, false);
}
