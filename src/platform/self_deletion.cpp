/*
 * Removes the launcher's own executable and its directory in one of three ways: a direct removal
 * when the running file may already be deleted, deletion entries in WinInit.Ini on the Windows 9x
 * family, or a detached batch file that retries and then deletes itself. selfDeletionBatchScript
 * builds the batch text, quoting paths and escaping echo text so that cmd.exe takes them
 * literally. The script is written to a name derived from a fresh temporary file.
 */
#include "platform/self_deletion.h"

#include "core/log.h"
#include "core/process_wide.h"
#include "os/files.h"
#include "os/self_removal.h"
#include "platform/path_queries.h"
#include "platform/temp_files.h"
#include "platform/wininit_rename_list.h"

namespace vd {
namespace {

// How often, one second apart, the batch file tries to remove an executable still running.
constexpr int kBatchAttempts = 60;

// Inside double quotes cmd.exe still expands "%"; a literal one is written twice.
std::string quotedForBatch(const std::string& path) {
  // Example: 50%off becomes "50%%off", with the quotes.
  std::string text = "\"";
  for (char c : path) {
    if (c == '%') text += '%';
    text += c;
  }
  return text + "\"";
}

// Unquoted echo text: the redirection and command characters are escaped with a caret.
std::string echoTextForBatch(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    // Example: a&b%c is echoed as a^&b%%c.
    if (c == '%')
      escaped += '%';
    else if (c == '^' || c == '&' || c == '|' || c == '<' || c == '>')
      escaped += '^';
    escaped += c;
  }
  return escaped;
}

void removeDirectly(const std::string& file, const std::string& dir) {
  os::removeFile(file);
  if (!dir.empty()) os::removeDirectory(dir);
}

void removeThroughWinInit(const std::string& file, const std::string& dir) {
  if (debugLogEnabled()) writeDebug("Launcher: Writing to wininit.ini to cleanup", true);
  WinInitRenameList list(defaultWinInitPath());
  list.addDeletion(file);
  list.addDeletion(dir);
  list.write();
}

void removeThroughBatch(const std::string& file, const std::string& dir) {
  // Only the name is wanted. It is forgotten so that the exit cleanup leaves the batch file alone,
  // and the empty file is removed.
  std::string tmp = createTempFileName();
  forgetTempFile(tmp);
  if (debugLogEnabled()) writeDebug("Launcher: Cleanup batch file called: " + tmp, true);
  os::removeFile(tmp);
  std::string bat = batchFileNameFor(tmp);
  std::string debugLog = debugLogEnabled() ? debugLogPath() : std::string();
  std::string script = selfDeletionBatchScript(file, dir, bat, debugLog);
  {
    os::UniqueFile out = os::openFile(bat, "w");
    // When the batch file cannot be created, nothing is started and the launcher stays.
    if (!out) return;
    std::fputs(script.c_str(), out.get());
  }
  // The block above has already closed the file, so the batch starts with its whole text written.
  os::startDetachedBatch(bat);
}

}  // namespace

std::string selfDeletionBatchScript(const std::string& file, const std::string& dir,
                                    const std::string& batchFile, const std::string& debugLogPath) {
  const std::string log = debugLogPath.empty() ? std::string() : " >> " + quotedForBatch(debugLogPath);
  const std::string attempts = std::to_string(kBatchAttempts);
  std::string script = "@set /a LauncherTries=0\n:Repeat\n";
  if (!log.empty())
    script += "@echo Deleting " + echoTextForBatch(file) + " from within batch file." + log + "\n";
  script += "del " + quotedForBatch(file) + "\n";
  script += "if not exist " + quotedForBatch(file) + " goto Removed\n";
  script += "@set /a LauncherTries+=1\n";
  // After kBatchAttempts failed deletions the loop gives up and goes on to the directory and the
  // batch file itself.
  script += "@if %LauncherTries% geq " + attempts + " goto Removed\n";
  // Two pings to the local host, one second apart, serve as a pause of about a second.
  script += "@ping -n 2 127.0.0.1 >nul\n";
  script += "goto Repeat\n:Removed\n";
  // Without /s, rmdir removes the directory only when it is empty.
  if (!dir.empty()) script += "rmdir /q " + quotedForBatch(dir) + "\n";
  script += "del " + quotedForBatch(batchFile) + "\n";
  if (!log.empty())
    script += "@echo Deleted batch file " + echoTextForBatch(batchFile) + " from within batch file." +
              log + "\n";
  return script;
}

std::string batchFileNameFor(const std::string& tempName) {
  size_t nameStart = parentDirectory(tempName).size();
  size_t dot = tempName.rfind('.');
  // Example: "C:\a.b\LRE1" has its only dot in the directory, so it becomes "C:\a.b\LRE1.bat",
  // while "C:\t\LRE1.tmp" becomes "C:\t\LRE1.bat".
  if (dot == std::string::npos || dot < nameStart) return tempName + ".bat";
  return tempName.substr(0, dot) + ".bat";
}

void scheduleSelfDeletion(const std::string& file) {
  const std::string dir = parentDirectory(file);
  // Direct removal is tried first; the Windows 9x check decides between WinInit.Ini and the batch
  // file.
  if (os::runningExecutableRemovable())
    removeDirectly(file, dir);
  else if (isWindows9x())
    removeThroughWinInit(file, dir);
  else
    removeThroughBatch(file, dir);
}

}  // namespace vd
