/*
 * Reads the jvm tag file that an installer left in its destination, records in it the destination,
 * the file's own path and the temporary flag, writes it back in place and returns its path.
 */
#include "launcher/installed_jvm_file.h"

#include "archive/tag_file.h"
#include "archive/tag_text.h"
#include "core/exceptions.h"
#include "os/files.h"
#include "platform/guarded_files.h"

namespace vd {

std::string completeInstalledJvmFile(const std::string& destination, bool temporary) {
  std::string path = os::joinPath(destination, "jvm");
  TagFile jvmFile;
  {
    os::UniqueFile file = openGuardedFile(path, "r");
    if (!file) throw LauncherException("Unable to load input file: " + path);
    jvmFile.parse(file.get(), path, 0, -1);
  }
  jvmFile.setJvmLocation(destination, path, temporary);
  writeGuardedTextFile(path, formatTagText(jvmFile.entries()));
  return path;
}

}  // namespace vd
