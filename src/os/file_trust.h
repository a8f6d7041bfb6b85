#pragma once
// Whether a program found on disk can only have been put there by the running user or the
// administrator: the drive scan starts every Java executable it finds, so one that another
// user could have planted or swapped must never run.
#include <string>

namespace vd::os {

struct FileTrust {
  bool trusted = false;
  // Why not, for the log ("/x is writable by group or others"); empty when trusted.
  std::string reason;
};

// POSIX: the file, every directory above it and every symbolic link met on the way (each link
// is followed, and the directories of its target are checked in turn) must be owned by root or
// the running user, and no directory may be writable by group or others unless it is sticky
// (as /tmp is), where only the entry's owner can rename or remove it. The file itself must not
// be writable by group or others. Windows: always trusted.
FileTrust checkFileTrust(const std::string& path);

}  // namespace vd::os
