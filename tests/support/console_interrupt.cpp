// Test helper for Ctrl+C at a console launcher, in two roles:
//   console_interrupt send READY COMMAND_LINE
//     starts COMMAND_LINE on this console, waits until the file READY exists, sends Ctrl+C to
//     every process of the console (itself excepted: it ignores the event, after the start so
//     that the started program does not inherit that) and prints "exit=N", N being the started
//     program's exit code ("exit=timeout" when it has not ended within a minute). That is what
//     Ctrl+C typed at the console does. (Wine delivers console events only on a console bound
//     to a terminal.)
//   console_interrupt child READY HIT CODE
//     the launched application: takes Ctrl+C and Ctrl+Break, creates READY, and once an event
//     came writes "interrupted" to HIT, waits a moment (its launcher must wait too) and exits
//     with CODE; exits with 1 when no event came within a minute.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr DWORD kPatienceMs = 60000;
HANDLE interrupted = nullptr;

BOOL WINAPI onControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  SetEvent(interrupted);
  return TRUE;
}

bool writeFile(const char* path, const char* text) {
  FILE* file = std::fopen(path, "wb");
  if (!file) return false;
  std::fputs(text, file);
  return std::fclose(file) == 0;
}

bool exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

int runChild(const char* ready, const char* hit, int code) {
  interrupted = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(onControl, TRUE);
  writeFile(ready, "ready");
  if (WaitForSingleObject(interrupted, kPatienceMs) != WAIT_OBJECT_0) return 1;
  writeFile(hit, "interrupted");
  Sleep(500);
  return code;
}

int send(const char* ready, const char* commandLine) {
  // Events go to the processes of a console: a sender started without one (Wine run from a
  // shell whose output is a pipe) opens one for itself and the launcher. Its own output stays
  // where the C runtime found it.
  AllocConsole();
  std::string line = commandLine;
  STARTUPINFOA info{};
  info.cb = sizeof info;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &info,
                      &process)) {
    std::printf("error=CreateProcess %lu\n", GetLastError());
    return 2;
  }
  SetConsoleCtrlHandler(nullptr, TRUE);
  for (DWORD waited = 0; !exists(ready) && waited < kPatienceMs; waited += 50) Sleep(50);
  if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0))
    std::printf("error=GenerateConsoleCtrlEvent %lu\n", GetLastError());
  if (WaitForSingleObject(process.hProcess, kPatienceMs) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 1);
    std::printf("exit=timeout\n");
    return 1;
  }
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  std::printf("exit=%ld\n", static_cast<long>(code));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string role = argc > 1 ? argv[1] : "";
  if (role == "send" && argc == 4) return send(argv[2], argv[3]);
  if (role == "child" && argc == 5) return runChild(argv[2], argv[3], std::atoi(argv[4]));
  std::fprintf(stderr, "usage: console_interrupt send READY COMMAND_LINE | child READY HIT CODE\n");
  return 2;
}
