#pragma once
// Files at names that someone else may have planted: the working directory of -vd:extract and
// of an input file may be shared with other users.
#include <string>

#include "os/files.h"

namespace vd {

// Opens `path` as os::openRegularFile does ("r"/"rb" an existing file, "w"/"wb" a new or
// emptied one). A link at the name, anything but a regular file, or a file to be rewritten
// that has other names raises LauncherException "Refused to read|write <path>: <why>"; any
// other failure returns null with the C run-time's error number in errno.
os::UniqueFile openGuardedFile(const std::string& path, const char* mode);

// Writes `text` to `path` in text mode through openGuardedFile: refusals raise, and false
// means the file could not be opened or written (errno tells why).
bool writeGuardedTextFile(const std::string& path, const std::string& text);

}  // namespace vd
