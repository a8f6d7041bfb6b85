#pragma once
// Reading the tag files a launcher embeds as the launcher will read them.
#include <cstdint>
#include <string>

#include "check_context.h"

namespace vd::pack {

// 3 when the file starts with the UTF-8 byte order mark some editors write, else 0. vdpack
// leaves the mark out of the launcher, whose text files are 8-bit text.
int64_t byteOrderMarkSize(const std::string& path);

// Parses the file (after its byte order mark, with a warning for that) with the launcher's
// reader; a syntax error raises UsageError "FILE:LINE: detail", an unreadable file
// LauncherException.
LoadedTagFile loadTagFile(const PackFile& file, CheckReport& report);

}  // namespace vd::pack
