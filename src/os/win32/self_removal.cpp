/*
 * Reports the running executable as not removable, finds the Windows directory, and starts a batch
 * file hidden in a new console of its own.
 */
#include "os/self_removal.h"

#include <windows.h>

#include <vector>

namespace vd::os {

bool runningExecutableRemovable() { return false; }

std::string windowsDirectory() {
  UINT needed = GetWindowsDirectoryA(nullptr, 0);
  if (needed == 0) return std::string();
  std::vector<char> buffer(needed + 1, '\0');
  UINT length = GetWindowsDirectoryA(buffer.data(), static_cast<UINT>(buffer.size()));
  if (length == 0 || length >= buffer.size()) return std::string();
  return std::string(buffer.data(), length);
}

bool startDetachedBatch(const std::string& batchFile) {
  std::string commandLine = "\"" + batchFile + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_HIDE;
  PROCESS_INFORMATION process{};
  // The batch starts suspended, at idle priority, with the root of the current drive as its
  // working directory.
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE,
                      CREATE_SUSPENDED | CREATE_NEW_CONSOLE | IDLE_PRIORITY_CLASS, nullptr, "\\",
                      &startup, &process))
    return false;
  // The child's thread is set to idle and this process to high priority before the child resumes,
  // so the launcher gets the processor ahead of the batch.
  SetThreadPriority(process.hThread, THREAD_PRIORITY_IDLE);
  SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
  SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS);
  // Both handles are closed, so the batch runs unwatched.
  CloseHandle(process.hProcess);
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
  return true;
}

}  // namespace vd::os
