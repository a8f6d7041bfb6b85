/*
 * POSIX entry: starts the signal watcher first, passes argv as strings, and ends through
 * finishProcess.
 */
#include <string>
#include <vector>

#include "launcher/entry.h"
#include "launcher/termination.h"

int main(int argc, char** argv) {
  vd::watchTerminationSignals();
  vd::ProcessStart start;
  start.readArguments = [argc, argv] { return std::vector<std::string>(argv, argv + argc); };
  return vd::finishProcess(vd::runLauncherProcess(start));
}
