/*
 * Reports a launch script error: it logs the command text unsealed, then throws a
 * LauncherException whose message starts with "Launch script error: ".
 */
#include "launch/launch_script_error.h"

#include "core/exceptions.h"
#include "core/log.h"
#include "launch/inserted_text.h"

namespace vd {

void raiseLaunchScriptError(const std::string& text, const std::string& message) {
  writeLog("Launch command:");
  writeLog(unsealed(text));
  throw LauncherException("Launch script error: " + message);
}

}  // namespace vd
