/*
 * Windows file layer: stdio streams with 64-bit seeks and sizes, path attributes, a guarded open,
 * an exclusive-open probe, directory listing, temporary names, drive enumeration and free-space
 * queries. openRegularFile first checks the path's attributes and then opens it with CreateFileA
 * without following reparse points. It then checks the handle for a plain disk file and wraps it
 * in a C stream through _open_osfhandle and _fdopen. DirectoryListing keeps its find handle and
 * the first match between calls to next(); the other functions keep no state.
 */
#include "os/files.h"

#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "os/text.h"

namespace vd::os {

UniqueFile openFile(const std::string& path, const char* mode) {
  // A failed fopen gives an empty UniqueFile.
  return UniqueFile(std::fopen(path.c_str(), mode));
}

bool seekFile(std::FILE* f, int64_t offset, int origin) {
  // _fseeki64 takes a 64-bit offset, so positions past 2 GB work where fseek's 32-bit long would
  // not.
  return _fseeki64(f, offset, origin) == 0;
}

// Returns -1 on failure, as _ftelli64 reports it.
int64_t tellFile(std::FILE* f) { return _ftelli64(f); }

int64_t fileSize(std::FILE* f) {
  struct _stati64 st;
  // The size comes from the descriptor under the stream; -1 when the stat fails.
  if (_fstati64(_fileno(f), &st) != 0) return -1;
  return st.st_size;
}

ChunkCopy copyChunk(std::FILE* source, std::FILE* target, char* buffer, size_t count) {
  // Every chunk goes through the caller's buffer.
  return copyChunkThroughBuffer(source, target, buffer, count);
}

PathInfo pathInfo(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  // A missing path, or one that cannot be queried, yields a default PathInfo.
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathInfo{};
  PathInfo info;
  // A directory carrying a reparse point, such as a junction, is reported as a directory link
  // rather than a directory.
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

// Returns success without changing anything.
bool makeDirectoryRemovable(const std::string&) { return true; }

bool createDirectory(const std::string& path) { return CreateDirectoryA(path.c_str(), nullptr); }
bool removeFile(const std::string& path) { return DeleteFileA(path.c_str()); }
bool removeDirectory(const std::string& path) { return RemoveDirectoryA(path.c_str()); }

namespace {

// The C run-time's number for a failed CreateFile, as fopen would have reported it.
int errorNumberOf(DWORD code) {
  // Codes outside these groups map to EINVAL. Example: ERROR_SHARING_VIOLATION, from a file held
  // open elsewhere, gives EACCES.
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    default:
      return EINVAL;
  }
}

GuardedOpen kindOf(DWORD attributes) {
  // The reparse bit is tested before the directory bit, so a junction, which carries both, counts
  // as a link.
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return GuardedOpen::kLink;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return GuardedOpen::kNotRegularFile;
  return GuardedOpen::kOpened;
}

// The name, opened without following a reparse point, must still be a plain file on a disk
// (not a device such as NUL or CON).
GuardedOpen checkHandle(HANDLE file, bool writing) {
  BY_HANDLE_FILE_INFORMATION info{};
  // Only FILE_TYPE_DISK passes, so pipes are refused here as well as devices.
  if (GetFileType(file) != FILE_TYPE_DISK) return GuardedOpen::kNotRegularFile;
  if (!GetFileInformationByHandle(file, &info)) return GuardedOpen::kFailed;
  GuardedOpen kind = kindOf(info.dwFileAttributes);
  if (kind != GuardedOpen::kOpened) return kind;
  // A file with more than one hard link is refused for writing, since truncating it would change
  // the data seen under its other names.
  if (writing && info.nNumberOfLinks > 1) return GuardedOpen::kOtherNames;
  // OPEN_ALWAYS keeps existing contents, so truncation happens here, after the checks, giving
  // fopen's "w" result.
  if (writing && !SetEndOfFile(file)) return GuardedOpen::kFailed;
  return GuardedOpen::kOpened;
}

GuardedFile streamOf(HANDLE file, bool writing, const char* mode) {
  // Text or binary mode follows a 'b' in the fopen-style mode; read or write access follows
  // writing.
  int flags = (writing ? _O_WRONLY : _O_RDONLY) | (std::strchr(mode, 'b') ? _O_BINARY : _O_TEXT);
  // On success the descriptor owns the handle, so closing the stream later releases it.
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), flags);
  if (fd == -1) {
    // The handle is not yet owned by a descriptor here, so it is closed directly and the failure
    // is reported as EMFILE.
    CloseHandle(file);
    return GuardedFile::refused(GuardedOpen::kFailed, EMFILE);
  }
  GuardedFile result;
  result.file.reset(_fdopen(fd, mode));
  if (!result.file) {
    // _close also closes the handle, which the descriptor now owns.
    _close(fd);
    return GuardedFile::refused(GuardedOpen::kFailed, errno);
  }
  result.outcome = GuardedOpen::kOpened;
  return result;
}

}  // namespace

// The attributes are looked at first, so that a reparse point is refused without being
// opened; FILE_FLAG_OPEN_REPARSE_POINT keeps one planted in between from being followed.
GuardedFile openRegularFile(const std::string& path, const char* mode) {
  // Only a mode beginning with 'w' opens for writing.
  bool writing = mode[0] == 'w';
  DWORD attributes = GetFileAttributesA(path.c_str());
  // A missing path passes this check. For writing, OPEN_ALWAYS then creates it; for reading,
  // CreateFileA fails with ENOENT.
  if (attributes != INVALID_FILE_ATTRIBUTES && kindOf(attributes) != GuardedOpen::kOpened)
    return GuardedFile::refused(kindOf(attributes));
  // Both share flags let other processes keep reading and writing the file while it is open here.
  HANDLE file = CreateFileA(path.c_str(), writing ? GENERIC_WRITE : GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            writing ? OPEN_ALWAYS : OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return GuardedFile::refused(GuardedOpen::kFailed, errorNumberOf(GetLastError()));
  GuardedOpen checked = checkHandle(file, writing);
  if (checked != GuardedOpen::kOpened) {
    // GetLastError is read before CloseHandle can change it; refusals other than kFailed carry no
    // error number.
    int error = checked == GuardedOpen::kFailed ? errorNumberOf(GetLastError()) : 0;
    CloseHandle(file);
    return GuardedFile::refused(checked, error);
  }
  return streamOf(file, writing, mode);
}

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
  // The zero-buffer call returns the length needed, NUL included; zero means failure and gives an
  // empty string.
  DWORD needed = GetShortPathNameA(path.c_str(), nullptr, 0);
  if (needed == 0) return std::string();
  std::vector<char> buffer(needed + 1, '\0');
  DWORD length = GetShortPathNameA(path.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
  // A length at or past the buffer size means the name grew between the calls, so it is refused as
  // empty.
  if (length == 0 || length >= buffer.size()) return std::string();
  return std::string(buffer.data(), length);
}

// Copying permissions does nothing here and reports success.
bool copyFilePermissions(const std::string&, const std::string&) { return true; }

// Marking a file executable succeeds without change, and no file reads as executable.
bool makeExecutable(const std::string&) { return true; }

bool isExecutableFile(const std::string&) { return false; }

// State kept across next() calls: the open search and the last entry it found.
struct DirectoryListing::Handle {
  HANDLE find = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAA data{};
  bool pending = false;  // the entry FindFirstFile returned has not been handed out yet
};

DirectoryListing::DirectoryListing(const std::string& directory) : handle_(new Handle) {
  std::string pattern = directory + "*";
  handle_->find = FindFirstFileA(pattern.c_str(), &handle_->data);
  if (handle_->find == INVALID_HANDLE_VALUE)
    error_ = GetLastError();
  else
    handle_->pending = true;
}

DirectoryListing::~DirectoryListing() {
  if (handle_->find != INVALID_HANDLE_VALUE) FindClose(handle_->find);
}

bool DirectoryListing::isOpen() const { return handle_->find != INVALID_HANDLE_VALUE; }

DirectoryListing::Step DirectoryListing::next(DirectoryEntry& entry) {
  if (handle_->find == INVALID_HANDLE_VALUE) return Step::kEnd;
  // The first call hands out the entry FindFirstFileA found. Later calls fetch the next one, with
  // ERROR_NO_MORE_FILES as the normal end and any other code kept in error_.
  if (!handle_->pending && !FindNextFileA(handle_->find, &handle_->data)) {
    DWORD code = GetLastError();
    if (code == ERROR_NO_MORE_FILES) return Step::kEnd;
    error_ = code;
    return Step::kError;
  }
  handle_->pending = false;
  DWORD attributes = handle_->data.dwFileAttributes;
  entry.name = handle_->data.cFileName;
  // A directory that is also a reparse point is reported as not a directory, so recursing on this
  // flag never passes through a junction.
  entry.directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                    (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
  return Step::kEntry;
}

std::string systemTempPath() {
  // The zero-size call returns the length needed, NUL included. A later result at or past the
  // buffer size means the path changed between the calls and gives an empty string.
  DWORD needed = GetTempPathA(0, nullptr);
  if (needed == 0) return std::string();
  std::vector<char> buffer(needed + 1, '\0');
  DWORD length = GetTempPathA(static_cast<DWORD>(buffer.size()), buffer.data());
  if (length == 0 || length >= buffer.size()) return std::string();
  return std::string(buffer.data(), length);
}

std::optional<std::string> createUniqueFile(const std::string& directory,
                                            const std::string& prefix) {
  char name[MAX_PATH + 1] = {};
  // The buffer holds the MAX_PATH characters GetTempFileNameA may write. A unique number of 0 lets
  // it pick the number and create the empty file.
  if (GetTempFileNameA(directory.c_str(), prefix.c_str(), 0, name) == 0) return std::nullopt;
  return std::string(name);
}

bool isTransientTempNameError(uint32_t code) { return code == ERROR_ACCESS_DENIED; }

namespace {

DriveType driveType(const char* root) {
  switch (GetDriveTypeA(root)) {
    case DRIVE_FIXED:
      return DriveType::kFixed;
    case DRIVE_REMOTE:
      return DriveType::kRemote;
    default:
      return DriveType::kOther;
  }
}

}  // namespace

std::vector<LogicalDrive> logicalDrives() {
  std::vector<LogicalDrive> drives;
  // The call with no buffer returns the size needed; zero means failure and gives an empty list.
  DWORD needed = GetLogicalDriveStringsA(0, nullptr);
  if (needed == 0) return drives;
  std::string buffer(needed + 1, '\0');
  DWORD length = GetLogicalDriveStringsA(needed, buffer.data());
  // A length above the earlier size means the drives changed between the calls, and the list is
  // then left empty.
  if (length == 0 || length > needed) return drives;
  // NUL-separated roots, ended by an empty one.
  for (const char* root = buffer.c_str(); *root; root += std::strlen(root) + 1)
    drives.push_back(LogicalDrive{root, driveType(root)});
  return drives;
}

// Every directory of a Windows drive holds ordinary files.
bool isSystemPseudoDirectory(const std::string&) { return false; }

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

// The root of the directory's drive ("C:\" or "\\server\share\"); empty for the current drive.
std::string rootOf(const std::string& directory) {
  // A drive letter path such as D:\games gives D:\.
  if (directory.size() >= 2 && directory[1] == ':') return directory.substr(0, 2) + "\\";
  if (directory.size() > 2 && isSeparator(directory[0]) && isSeparator(directory[1])) {
    size_t server = directory.find_first_of("\\/", 2);
    // Example: \\server\share\dir gives \\server\share\. A bare \\server, with no separator after
    // it, gets a trailing backslash.
    if (server == std::string::npos) return directory + "\\";
    size_t share = directory.find_first_of("\\/", server + 1);
    return directory.substr(0, share) + "\\";
  }
  return std::string();
}

DiskSpace queryFailed(const char* call) {
  // The text names the failed call and the system's message for the error code.
  return {0, 0, std::string(call) + " failed  ==>  " + systemErrorText(lastErrorCode())};
}

}  // namespace

DiskSpace queryDiskSpace(const std::string& directory) {
  std::string root = rootOf(directory);
  // An empty root is passed as null, which the calls take as the current directory's drive.
  const char* rootName = root.empty() ? nullptr : root.c_str();
  DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
  if (!GetDiskFreeSpaceA(rootName, &sectorsPerCluster, &bytesPerSector, &freeClusters,
                         &totalClusters))
    return queryFailed("GetDiskFreeSpace");
  // The cluster counts above stop at 2 GB on large drives; the byte count below does not.
  ULARGE_INTEGER available, total, totalFree;
  if (!GetDiskFreeSpaceExA(rootName, &available, &total, &totalFree))
    return queryFailed("GetDiskFreeSpaceEx");
  // Example: 8 sectors of 512 bytes make 4096-byte clusters, and 10 GB available then reads as
  // 2,621,440 free clusters; a zero cluster size gives zero clusters instead of dividing by zero.
  uint64_t cluster = uint64_t{sectorsPerCluster} * bytesPerSector;
  return {cluster, cluster == 0 ? 0 : available.QuadPart / cluster, std::string()};
}

}  // namespace vd::os
