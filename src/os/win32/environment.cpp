/*
 * Reads and sets the process's environment variables through the ANSI Win32 calls.
 */
#include "os/environment.h"

#include <windows.h>

#include <vector>

namespace vd::os {

std::optional<std::string> getEnvironmentVariable(const std::string& name) {
  DWORD needed = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
  // A zero size with ERROR_ENVVAR_NOT_FOUND means unset; any other failure code is reported as an
  // empty value.
  if (needed == 0) {
    if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::vector<char> buffer(needed);
  DWORD length = GetEnvironmentVariableA(name.c_str(), buffer.data(), needed);
  // A length not below the buffer size means the value grew between the calls, which counts as
  // absent.
  if (length >= needed) return std::nullopt;
  return std::string(buffer.data(), length);
}

void setEnvironmentVariable(const std::string& name, const std::optional<std::string>& value) {
  // A nullopt value deletes the variable.
  SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr);
}

}  // namespace vd::os
