#pragma once
#include <string>

namespace vd {

enum LogKind { kLogPlain = 0, kLogWarning = 1, kLogError = 2 };

// The log file named by -vd:log or an input file's LOGFILE; empty for none.
void setLogFile(const std::string& path);
const std::string& logFile();

// Appends one record to the log file (nothing when none is named). The file is opened and
// closed for every record; a file that cannot be opened drops it.
void writeLog(const std::string& text, int kind = kLogPlain);

// Reads DBGWIN32KRT and, when it names a file, writes "Launcher Started" there.
void initDebugLog();
// Whether DBGWIN32KRT was set, and the file it names (empty when too long to use).
bool debugLogEnabled();
const std::string& debugLogPath();
void writeDebug(const std::string& text, bool lineEnd = true);

}  // namespace vd
