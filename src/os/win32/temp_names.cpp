/*
 * Finds the system temporary directory, and creates an empty file with a unique name in a given
 * directory, starting with the given prefix.
 */
#include "os/temp_names.h"

#include <windows.h>

#include <vector>

namespace vd::os {

std::string systemTempPath() {
  DWORD needed = GetTempPathA(0, nullptr);
  if (needed == 0) return std::string();
  // The size from the first call includes the terminator. The extra byte and the check below
  // reject a result that grew between the two calls.
  std::vector<char> buffer(needed + 1, '\0');
  DWORD length = GetTempPathA(static_cast<DWORD>(buffer.size()), buffer.data());
  if (length == 0 || length >= buffer.size()) return std::string();
  return std::string(buffer.data(), length);
}

std::optional<std::string> createUniqueFile(const std::string& directory, const std::string& prefix) {
  char name[MAX_PATH + 1] = {};
  if (GetTempFileNameA(directory.c_str(), prefix.c_str(), 0, name) == 0) return std::nullopt;
  return std::string(name);
}

bool isTransientTempNameError(uint32_t code) { return code == ERROR_ACCESS_DENIED; }

}  // namespace vd::os
