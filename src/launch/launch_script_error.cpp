#include "launch/launch_script_error.h"

#include "core/exceptions.h"
#include "core/log.h"

namespace vd {

void raiseLaunchScriptError(const std::string& text, const std::string& message) {
  writeLog("Launch command:");
  writeLog(text);
  throw LauncherException("Launch script error: " + message);
}

}  // namespace vd
