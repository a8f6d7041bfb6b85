/*
 * Writes the log file and the DBGWIN32KRT debug log, both kept in the process-wide state so that
 * either thread reaches the same targets. Each record opens its file for appending and lets the
 * handle go when the function returns, so nothing stays open between records. The debug path
 * starts empty, so writeDebug does nothing until initDebugLog has stored a usable path.
 */
#include "core/log.h"

#include "core/process_wide.h"
#include "os/files.h"
#include "os/process.h"

namespace vd {
namespace {

// Longer values do not fit the buffer the debug log path is read into, and disable it.
constexpr size_t kDebugPathLimit = 260;

const char* prefixFor(int kind) {
  if (kind == kLogWarning) return "WARNING: ";
  if (kind == kLogError) return "ERROR: ";
  return "";
}

}  // namespace

void setLogFile(const std::string& path) { processWide().log.logFile = path; }

const std::string& logFile() { return processWide().log.logFile; }

void writeLog(const std::string& text, int kind) {
  LogTargets& log = processWide().log;
  if (log.logFile.empty()) return;
  os::UniqueFile file = os::openFile(log.logFile, "a");
  if (!file) return;
  // The separator precedes only the first record this process writes, so each run's records are
  // set apart in a file that is appended to across runs.
  if (!log.separatorWritten) {
    std::fputs("------------------\n", file.get());
    log.separatorWritten = true;
  }
  // fputs, not fprintf: the Windows runtime's formatter would link its floating-point code.
  std::fputs(prefixFor(kind), file.get());
  std::fputs(text.c_str(), file.get());
  std::fputc('\n', file.get());
  std::fflush(file.get());
}

void initDebugLog() {
  LogTargets& log = processWide().log;
  std::optional<std::string> value = os::getEnvironmentVariable("DBGWIN32KRT");
  if (!value || value->empty()) return;
  log.debugEnabled = true;
  // A value of 260 characters or more still enables debugging but leaves debugPath empty, so
  // writeDebug then writes nothing.
  if (value->size() < kDebugPathLimit) log.debugPath = *value;
  writeDebug("Launcher Started", true);
}

bool debugLogEnabled() { return processWide().log.debugEnabled; }

const std::string& debugLogPath() { return processWide().log.debugPath; }

void writeDebug(const std::string& text, bool lineEnd) {
  const std::string& path = processWide().log.debugPath;
  if (path.empty()) return;
  os::UniqueFile file = os::openFile(path, "a");
  if (!file) return;
  std::fputs(text.c_str(), file.get());
  if (lineEnd) std::fputc('\n', file.get());
}

}  // namespace vd
