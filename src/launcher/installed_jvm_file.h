#pragma once
// The jvm file a JVM installer leaves in its destination.
#include <string>

namespace vd {

// Completes <destination>/jvm with where the JVM now is (JVM_HOME, JVM_FILE, JVM_TEMP) and
// returns its path. The destination may be shared with other users, so a link planted at the
// name is neither read nor written through (LauncherException); a file that cannot be opened
// raises "Unable to load input file: <path>". A failed rewrite is not an error.
std::string completeInstalledJvmFile(const std::string& destination, bool temporary);

}  // namespace vd
