#pragma once
#include <string>
#include <vector>

namespace vd {

class LauncherRun;

// The body of the launcher's work: reads the options into the run's settings, then runs the
// instruction program or an input file's action. Returns the result code that becomes the
// process exit code.
int runDriver(LauncherRun& run, const std::vector<std::string>& arguments,
              const std::string& launcherPath);

}  // namespace vd
