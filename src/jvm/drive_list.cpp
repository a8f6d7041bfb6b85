/*
 * Lists the roots of the fixed and remote logical drives from the hint sources, each with its last
 * character removed.
 */
#include "jvm/drive_list.h"

#include "core/exceptions.h"
#include "core/text.h"

namespace vd {

std::vector<std::string> driveList(const HintSources& sources) {
  std::vector<os::LogicalDrive> drives = sources.logicalDrives();
  // Only a list with no drives at all throws. When no drive is fixed or remote, an empty list is
  // returned.
  if (drives.empty()) throw LauncherException(resourceText(kStrNoDrives));
  std::vector<std::string> roots;
  for (const os::LogicalDrive& drive : drives) {
    if (drive.type != os::DriveType::kFixed && drive.type != os::DriveType::kRemote)
      continue;
    std::string root = drive.root;
    // The last character is dropped; an empty root stays empty and is still added.
    if (!root.empty()) root.pop_back();
    roots.push_back(root);
  }
  return roots;
}

}  // namespace vd
