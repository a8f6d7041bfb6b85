#pragma once
#include <string>
#include <vector>

namespace vd {

// The record of the command line and the input file, owned by the run. Written by the run
// driver only; the log file it names goes to the log (core/log.h).
struct LauncherSettings {
  std::string launcherFile;
  std::string origLauncherFile;
  bool origGiven = false;
  std::vector<std::string> commandLineArgs;
  std::vector<std::string> applicationArgs;
  std::string javaHome;
  std::string classPathPrepend;
  std::string classPathAppend;
  bool javaConsole = false;

  // The directory of the original launcher: the text before the last slash or backslash.
  std::string launcherDirectory() const;
};

}  // namespace vd
