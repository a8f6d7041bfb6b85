/*
 * Looks a program name up in the directories of PATH, and turns an existing path into a full one.
 * SearchPathA and GetFullPathNameA both report the size they need when the buffer is too short.
 * Each therefore gets one retry with a buffer of that size, and a second shortfall gives nothing.
 */
#include "os/program_location.h"

#include <windows.h>

#include <vector>

namespace vd::os {
namespace {

std::optional<std::string> pathVariable() {
  DWORD needed = GetEnvironmentVariableA("PATH", nullptr, 0);
  if (needed == 0) return std::nullopt;
  std::vector<char> buffer(needed);
  DWORD length = GetEnvironmentVariableA("PATH", buffer.data(), needed);
  // A length of zero (an empty PATH) or one not below the buffer size (PATH grew after the size
  // query) gives no search at all.
  if (length == 0 || length >= needed) return std::nullopt;
  return std::string(buffer.data(), length);
}

}  // namespace

std::optional<std::string> findOnSearchPath(const std::string& name) {
  if (name.empty()) return std::nullopt;
  std::optional<std::string> path = pathVariable();
  if (!path) return std::nullopt;
  // Only the directories of PATH: with a null path, SearchPath would try the launcher's own
  // directory and the system directories first.
  std::vector<char> found(MAX_PATH + 1);
  for (int attempt = 0; attempt < 2; ++attempt) {
    DWORD length = SearchPathA(path->c_str(), name.c_str(), nullptr,
                               static_cast<DWORD>(found.size()), found.data(), nullptr);
    if (length == 0) return std::nullopt;
    if (length < found.size()) return std::string(found.data(), length);
    found.resize(length + 1);
  }
  return std::nullopt;
}

std::optional<std::string> resolvedPath(const std::string& path) {
  // The path must exist, because GetFullPathNameA alone would build a full path for a name that
  // names nothing.
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return std::nullopt;
  std::vector<char> full(MAX_PATH + 1);
  for (int attempt = 0; attempt < 2; ++attempt) {
    DWORD length =
        GetFullPathNameA(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0) return std::nullopt;
    if (length < full.size()) return std::string(full.data(), length);
    full.resize(length + 1);
  }
  return std::nullopt;
}

}  // namespace vd::os
