// Test helper that drives runCommand from a Windows program, and serves as its own child.
//   run_command_probe capture OUT ERR DIR COMMAND   captured run; the sinks go to files OUT and
//                                                    ERR; DIR "-" is the current directory
//   run_command_probe plain DIR COMMAND             plain hidden run, waited for
//   run_command_probe nowait DIR COMMAND            plain run, not waited for
//   run_command_probe pipe COMMAND                  the child's standard output and error into
//                                                    one anonymous pipe, read to its end with
//                                                    blocking reads and thrown away: the least a
//                                                    reader of a child's output can do
// Each prints "exit=<code>", or "error=<message>" and exits with 3 when runCommand throws.
// As the child:
//   run_command_probe child exit N     exits with N (259 and negative values included)
//   run_command_probe child spew N     writes N bytes "o" then "END" to standard output and
//                                      "err" to standard error, then exits with 0
//   run_command_probe child trickle N  writes "o<i>," to standard output and "e<i>," to standard
//                                      error for i = 1..N, each on its own, pausing 1 ms after
//                                      every 50th, then exits with 0
//   run_command_probe child cwd        prints the current directory
//   run_command_probe child sleep MS   sleeps, then exits with 0
//   run_command_probe child late MS    writes "early", starts a grandchild that shares its
//                                      standard handles, waits until it runs and exits with 0;
//                                      the grandchild writes "late" MS milliseconds later
//   run_command_probe child closeout MS  closes its standard output, sleeps, then writes "err"
//                                      to standard error and exits with 0
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/exceptions.h"
#include "launch/run_command.h"

namespace {

// The grandchild of "late": tells its parent it runs through the inherited event, then writes
// after the pause, when its parent has long ended.
int lateGrandchild(const char* event, const char* milliseconds) {
  SetEvent(reinterpret_cast<HANDLE>(static_cast<uintptr_t>(std::strtoull(event, nullptr, 10))));
  Sleep(static_cast<DWORD>(std::atoi(milliseconds)));
  std::fputs("late", stdout);
  return 0;
}

// Starts the grandchild and returns once it runs, so that its pause starts about when this
// process ends however long Windows takes to start a process.
bool startLateGrandchild(const char* milliseconds) {
  SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE started = CreateEventA(&security, TRUE, FALSE, nullptr);
  if (!started) return false;
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string commandLine = std::string("\"") + self + "\" grandchild " +
                            std::to_string(reinterpret_cast<uintptr_t>(started)) + " " +
                            milliseconds;
  STARTUPINFOA info{};
  info.cb = sizeof info;
  info.dwFlags = STARTF_USESTDHANDLES;
  info.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  info.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  info.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                      &info, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return WaitForSingleObject(started, 30000) == WAIT_OBJECT_0;
}

int child(const std::string& what, const char* value) {
  if (what == "exit") ExitProcess(static_cast<UINT>(std::atoi(value)));
  if (what == "late") {
    // Written before the grandchild exists, so that "early" comes first however slowly this
    // process ends.
    std::fputs("early", stdout);
    std::fflush(stdout);
    if (!startLateGrandchild(value)) return 1;
  } else if (what == "closeout") {
    std::fclose(stdout);
    Sleep(static_cast<DWORD>(std::atoi(value)));
    std::fputs("err", stderr);
  } else if (what == "spew") {
    std::string text(std::strtoul(value, nullptr, 10), 'o');
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputs("END", stdout);
    std::fputs("err", stderr);
  } else if (what == "trickle") {
    int count = std::atoi(value);
    for (int i = 1; i <= count; ++i) {
      std::string number = std::to_string(i);
      std::fputs(("o" + number + ",").c_str(), stdout);
      std::fflush(stdout);
      std::fputs(("e" + number + ",").c_str(), stderr);
      if (i % 50 == 0) Sleep(1);
    }
  } else if (what == "cwd") {
    char directory[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, directory);
    std::printf("%s", directory);
  } else if (what == "sleep") {
    Sleep(static_cast<DWORD>(std::atoi(value)));
  }
  return 0;
}

std::string directoryArgument(const char* text) { return std::string(text) == "-" ? "" : text; }

int readThroughPlainPipe(const char* commandLine) {
  SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return -1;
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = startup.hStdError = writeEnd;
  PROCESS_INFORMATION process = {};
  std::string command = commandLine;
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                      nullptr, &startup, &process))
    return -1;
  CloseHandle(writeEnd);
  static char block[65536];
  DWORD read = 0;
  while (ReadFile(readEnd, block, sizeof block, &read, nullptr) && read > 0) {
  }
  CloseHandle(readEnd);
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

int drive(int argc, char** argv) {
  std::string mode = argv[1];
  if (mode == "capture" && argc == 6) {
    std::string out, err;
    int code = vd::runCommand(argv[5], directoryArgument(argv[4]), false, true, true, &out, &err,
                              false);
    std::ofstream(argv[2], std::ios::binary) << out;
    std::ofstream(argv[3], std::ios::binary) << err;
    return code;
  }
  if (mode == "pipe" && argc == 3) return readThroughPlainPipe(argv[2]);
  if ((mode == "plain" || mode == "nowait") && argc == 4)
    return vd::runCommand(argv[3], directoryArgument(argv[2]), false, false, mode == "plain",
                          nullptr, nullptr, false);
  std::fprintf(stderr, "bad arguments\n");
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "grandchild") return lateGrandchild(argv[2], argv[3]);
  if (argc >= 3 && std::string(argv[1]) == "child") return child(argv[2], argc > 3 ? argv[3] : "0");
  if (argc < 2) return 2;
  try {
    std::printf("exit=%d\n", drive(argc, argv));
    return 0;
  } catch (const vd::LauncherException& e) {
    std::printf("error=%s\n", e.message().c_str());
    return 3;
  }
}
