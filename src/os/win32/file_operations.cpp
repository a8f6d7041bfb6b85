/*
 * Win32 path operations, each working on one path through the ANSI calls with no state kept
 * between them. Attribute queries tell files, directories and directory reparse points apart. The
 * others clear the read-only bit, create and remove entries, probe for exclusive reading and look
 * up short path names.
 */
#include "os/file_operations.h"

#include <windows.h>

#include <vector>

namespace vd::os {

PathInfo pathInfo(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  // A missing path, or one that cannot be queried, yields a default PathInfo.
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathInfo{};
  PathInfo info;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY)
    info.kind = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) ? PathKind::kDirectoryLink
                                                            : PathKind::kDirectory;
  else
    info.kind = PathKind::kFile;
  info.readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
  return info;
}

bool isDirectory(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool clearReadOnly(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return false;
  // Only the read-only bit is removed; the other attributes are written back unchanged.
  return SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY) != 0;
}

bool createDirectory(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr); }
bool removeFile(const std::string& path) { return DeleteFileA(path.c_str()); }
bool removeDirectory(const std::string& path) { return RemoveDirectoryA(path.c_str()); }

ProbeResult probeFileForReading(const std::string& path) {
  // Share mode 0 asks for exclusive access, so a file another process holds open fails with a
  // sharing violation and is reported as in use.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    CloseHandle(file);
    return ProbeResult::kOpened;
  }
  DWORD code = GetLastError();
  if (code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND) return ProbeResult::kMissing;
  if (code == ERROR_SHARING_VIOLATION) return ProbeResult::kInUse;
  return ProbeResult::kFailed;
}

std::string systemShortPath(const std::string& path) {
  // The zero-buffer call returns the length needed, NUL included; zero means failure, for example
  // a path that does not exist, and gives an empty string.
  DWORD needed = GetShortPathNameA(path.c_str(), nullptr, 0);
  if (needed == 0) return std::string();
  std::vector<char> buffer(needed + 1, '\0');
  DWORD length = GetShortPathNameA(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
  // A length at or past the buffer size means the name grew between the calls, so it is refused as
  // empty.
  if (length == 0 || length >= buffer.size()) return std::string();
  return std::string(buffer.data(), length);
}

}  // namespace vd::os
