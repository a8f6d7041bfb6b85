#pragma once
// Text that the command is given from outside the script: the launcher's path, the temporary
// directory, a JVM home, class path files, the verification class path. A path may hold any
// character its file system allows, `@`, `#`, `%` and double quotes included, and none of them
// may be taken for script syntax by a later pass. Such text travels through the passes sealed:
// its special bytes escaped and the whole of it marked, so no pass, argument reader or doubled
// delimiter sees them; the finished command unseals it.
#include <string>

namespace vd {

// The text sealed; empty stays empty, so a sealed value is empty exactly when its text is.
// Sealed text inside `text` is unsealed first: sealing twice seals once.
std::string sealInserted(const std::string& text);

// Every sealed part back as it was, for what leaves the command language as plain text: an
// environment variable, a log line.
std::string unsealed(const std::string& text);

// The finished command line: every sealed part written so that the C runtime's splitter
// (Windows and our POSIX runner alike) hands its bytes back unchanged. Inside double quotes
// its quotes are escaped and backslashes doubled where a quote follows them; outside quotes
// a part holding blanks or quotes is put in quotes of its own. The program name knows no
// escapes, so a double quote in it cannot be written.
std::string unsealedCommandLine(const std::string& text);

}  // namespace vd
