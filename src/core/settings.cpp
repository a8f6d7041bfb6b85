/*
 * Derives the original launcher's directory from its recorded path.
 */
#include "core/settings.h"

namespace vd {

std::string LauncherSettings::launcherDirectory() const {
  // For "C:\app\run.exe" this gives "C:\app".
  size_t slash = origLauncherFile.find_last_of("\\/");
  if (slash == std::string::npos) return std::string();
  return origLauncherFile.substr(0, slash);
}

}  // namespace vd
