#include "os/process.h"

#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace vd::os {
namespace {

constexpr DWORD kPipeBufferBytes = 64 * 1024;
// Anonymous pipes cannot be waited on, so a wait looks at them this often.
constexpr DWORD kWaitSliceMs = 5;

// Whether the pipe has bytes waiting or is broken (a failure counts too: the caller's next look
// at the pipe reports it).
bool pipeReady(const PipeEnd& readEnd) {
  DWORD available = 0;
  return !PeekNamedPipe(readEnd.native(), nullptr, 0, nullptr, &available, nullptr) ||
         available > 0;
}

const char* orNull(const std::string& text) { return text.empty() ? nullptr : text.c_str(); }

bool isHandle(HANDLE handle) { return handle && handle != INVALID_HANDLE_VALUE; }

// The launcher's standard handles, made inheritable, when all three exist: a child given only
// some of them would lose the others (a GUI launcher started without them keeps today's way,
// where a console child opens a console of its own).
bool shareOwnStandardHandles(STARTUPINFOA& info) {
  HANDLE handles[] = {GetStdHandle(STD_INPUT_HANDLE), GetStdHandle(STD_OUTPUT_HANDLE),
                      GetStdHandle(STD_ERROR_HANDLE)};
  for (HANDLE handle : handles)
    if (!isHandle(handle)) return false;
  // A console handle of an older system is no kernel handle and refuses the flag; it is
  // inherited all the same.
  for (HANDLE handle : handles)
    SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  info.dwFlags = STARTF_USESTDHANDLES;
  info.hStdInput = handles[0];
  info.hStdOutput = handles[1];
  info.hStdError = handles[2];
  return true;
}

// Fills the start-up information; returns whether the child inherits handles.
bool startupInfo(const ChildStart& start, STARTUPINFOA& info) {
  info = STARTUPINFOA{};
  info.cb = sizeof info;
  if (start.standardOutput && start.standardError) {
    info.dwFlags = STARTF_USESTDHANDLES;
    info.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    info.hStdOutput = start.standardOutput->native();
    info.hStdError = start.standardError->native();
    info.wShowWindow = 0;
    return true;
  }
  return start.shareStandardHandles && shareOwnStandardHandles(info);
}

}  // namespace

void PipeEnd::close() {
  if (!empty()) CloseHandle(release());
}

bool createPipe(Pipe& pipe) {
  SECURITY_ATTRIBUTES security{};
  security.nLength = sizeof security;
  security.bInheritHandle = TRUE;
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &security, kPipeBufferBytes)) return false;
  pipe.readEnd = PipeEnd(readEnd);
  pipe.writeEnd = PipeEnd(writeEnd);
  // The child needs only the write end; an inherited read end would serve no one.
  return SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0) != 0;
}

PipeResult bytesWaiting(const PipeEnd& readEnd) {
  DWORD available = 0;
  if (PeekNamedPipe(readEnd.native(), nullptr, 0, nullptr, &available, nullptr))
    return {PipeStatus::kOk, available};
  return {GetLastError() == ERROR_BROKEN_PIPE ? PipeStatus::kBroken : PipeStatus::kFailed, 0};
}

PipeResult readPipe(const PipeEnd& readEnd, char* buffer, size_t size) {
  DWORD count = 0;
  if (ReadFile(readEnd.native(), buffer, static_cast<DWORD>(size), &count, nullptr))
    return {count == 0 ? PipeStatus::kBroken : PipeStatus::kOk, count};
  return {GetLastError() == ERROR_BROKEN_PIPE ? PipeStatus::kBroken : PipeStatus::kFailed, 0};
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)),
      thread_(std::exchange(other.thread_, nullptr)) {}

ChildProcess& ChildProcess::operator=(ChildProcess&& other) noexcept {
  if (this != &other) {
    close();
    process_ = std::exchange(other.process_, nullptr);
    thread_ = std::exchange(other.thread_, nullptr);
  }
  return *this;
}

bool ChildProcess::empty() const { return process_ == nullptr; }

void ChildProcess::close() {
  if (HANDLE process = std::exchange(process_, nullptr)) CloseHandle(process);
  if (HANDLE thread = std::exchange(thread_, nullptr)) CloseHandle(thread);
}

bool startChild(const ChildStart& start, ChildProcess& child) {
  STARTUPINFOA info;
  bool inheritHandles = startupInfo(start, info);
  PROCESS_INFORMATION process{};
  // CreateProcessA may write into the command line, so it gets its own copy.
  std::vector<char> commandLine(start.commandLine.begin(), start.commandLine.end());
  commandLine.push_back('\0');
  if (!CreateProcessA(nullptr, start.commandLine.empty() ? nullptr : commandLine.data(), nullptr,
                      nullptr, inheritHandles ? TRUE : FALSE, start.creationFlags, nullptr,
                      orNull(start.workingDirectory), &info, &process))
    return false;
  child.close();
  child.process_ = process.hProcess;
  child.thread_ = process.hThread;
  return true;
}

std::optional<ExitState> pollExit(ChildProcess& process) {
  HANDLE handle = process.process_;
  // The handle's state first: a child that ended with the code 259 cannot be told from a
  // running one by its exit code alone.
  bool signalled = WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
  DWORD code = 0;
  if (!GetExitCodeProcess(handle, &code)) return std::nullopt;
  return ExitState{signalled || code != kStillActive, static_cast<int>(code)};
}

bool waitForExit(ChildProcess& process) {
  return WaitForSingleObject(process.process_, INFINITE) != WAIT_FAILED;
}

void waitForActivity(const ChildProcess& child, const PipeEnd* const* pipes, size_t count,
                     unsigned maxMilliseconds) {
  DWORD start = GetTickCount();
  for (;;) {
    for (size_t i = 0; i < count; ++i)
      if (pipeReady(*pipes[i])) return;
    DWORD waited = GetTickCount() - start;
    if (waited >= maxMilliseconds) return;
    DWORD slice = std::min<DWORD>(kWaitSliceMs, maxMilliseconds - waited);
    if (child.empty())
      Sleep(slice);
    else if (WaitForSingleObject(child.process_, slice) != WAIT_TIMEOUT)
      return;  // ended, or the handle failed and pollExit will say so
  }
}

bool signalChild(const ChildProcess& child, int signal) {
  if (child.empty()) return false;
  return TerminateProcess(child.process_, static_cast<UINT>(128 + signal)) != 0;
}

bool killChild(const ChildProcess& child) {
  if (child.empty()) return false;
  return TerminateProcess(child.process_, 137) != 0;
}

void writeStandardError(const std::string& text) {
  HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  if (!isHandle(handle) || text.empty()) return;
  DWORD mode = 0;
  DWORD written = 0;
  if (GetConsoleMode(handle, &mode)) {
    int size =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::vector<wchar_t> wide(size > 0 ? static_cast<size_t>(size) : 1);
    size = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                               size);
    if (size > 0 && WriteConsoleW(handle, wide.data(), static_cast<DWORD>(size), &written, nullptr))
      return;
  }
  WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

std::string moduleFileName() {
  char buffer[MAX_PATH] = {};
  DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH - 1);
  return std::string(buffer, length);
}

std::optional<std::string> getEnvironmentVariable(const std::string& name) {
  DWORD needed = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
  if (needed == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::vector<char> buffer(needed);
  DWORD length = GetEnvironmentVariableA(name.c_str(), buffer.data(), needed);
  if (length >= needed) return std::nullopt;
  return std::string(buffer.data(), length);
}

void setEnvironmentVariable(const std::string& name, const std::optional<std::string>& value) {
  SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr);
}

void sleepMilliseconds(unsigned milliseconds) { Sleep(milliseconds); }

uint32_t tickMilliseconds() { return GetTickCount(); }

}  // namespace vd::os
