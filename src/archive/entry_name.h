#pragma once
#include <string>

namespace vd {

// An entry's name comes from the archive, which may be hostile: it must name a file in the
// target directory and nothing else, on every system a launcher is made for. Raises a
// LauncherException for an empty name, "." or "..", any name holding a path separator, a
// drive colon, NUL, a line feed or a carriage return (which the written input file could not
// carry), a name ending in a dot or a space (Windows drops them, so "Verify.jar." would write
// "Verify.jar"), and a Windows device name (CON, PRN, AUX, NUL, COM0-COM9, LPT0-LPT9, CONIN$,
// CONOUT$; in any case and with any extension, as in "aux.jar"), which Windows opens as the
// device. The same names are refused on every build: an archive packed on Linux may be a
// Windows launcher's.
void checkEntryName(const std::string& name);
// The test checkEntryName makes, without raising.
bool isPlainFileName(const std::string& name);
// Whether Windows takes the name (whatever its extension) for a device.
bool isWindowsDeviceName(const std::string& name);

// A name from the archive as a message may show it: NUL, control characters and DEL become
// escapes such as "\x1b", and so, on POSIX, where the terminal reads UTF-8, do the bytes of an
// invalid UTF-8 sequence and the C1 controls (U+0080 to U+009F); none reaches a terminal or a
// log raw.
std::string escapedName(const std::string& name);

}  // namespace vd
