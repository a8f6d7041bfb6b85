#include "os/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "os/process.h"
#include "os/text.h"

namespace vd::os {

UniqueFile openFile(const std::string& path, const char* mode) {
  return UniqueFile(std::fopen(path.c_str(), mode));
}

bool seekFile(std::FILE* f, int64_t offset, int origin) {
  return fseeko(f, static_cast<off_t>(offset), origin) == 0;
}

int64_t tellFile(std::FILE* f) { return static_cast<int64_t>(ftello(f)); }

int64_t fileSize(std::FILE* f) {
  struct stat st;
  if (fstat(fileno(f), &st) != 0) return -1;
  return static_cast<int64_t>(st.st_size);
}

namespace {

// The kernel cannot copy between these files; the buffer does it.
bool needsBuffer(int error) {
  return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP ||
         error == EBADF;
}

}  // namespace

// The kernel copies page to page, without the round trip through user memory.
ChunkCopy copyChunk(std::FILE* source, std::FILE* target, char* buffer, size_t count) {
  ChunkCopy copy;
  while (copy.bytes < count) {
    ssize_t done =
        copy_file_range(fileno(source), nullptr, fileno(target), nullptr, count - copy.bytes, 0);
    if (done > 0) {
      copy.bytes += static_cast<size_t>(done);
      continue;
    }
    if (done == 0) {
      copy.sourceEnded = true;
      return copy;
    }
    if (copy.bytes == 0 && needsBuffer(errno))
      return copyChunkThroughBuffer(source, target, buffer, count);
    copy.writeFailed = true;
    copy.errorNumber = errno;
    return copy;
  }
  return copy;
}

PathInfo pathInfo(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return PathInfo{};
  PathInfo info;
  info.kind = S_ISDIR(st.st_mode) ? PathKind::kDirectory : PathKind::kFile;
  info.readOnly = !S_ISLNK(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
  return info;
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A directory also needs search permission for its entries to be removed.
bool clearReadOnly(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return false;
  mode_t wanted = st.st_mode | S_IWUSR | (S_ISDIR(st.st_mode) ? S_IXUSR : 0);
  return chmod(path.c_str(), wanted & 07777) == 0;
}

bool makeDirectoryRemovable(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  if ((st.st_mode & S_IRWXU) == S_IRWXU) return true;
  return chmod(path.c_str(), (st.st_mode | S_IRWXU) & 07777) == 0;
}

bool createDirectory(const std::string& path) { return mkdir(path.c_str(), 0700) == 0; }
bool removeFile(const std::string& path) { return unlink(path.c_str()) == 0; }
bool removeDirectory(const std::string& path) { return rmdir(path.c_str()) == 0; }

namespace {

// Why open refused the name: O_NOFOLLOW reports a link as ELOOP, a FIFO without a reader
// (O_NONBLOCK) as ENXIO, a directory as EISDIR.
GuardedFile classifyOpenFailure(const std::string& path, int error) {
  struct stat st;
  if (lstat(path.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) return GuardedFile::refused(GuardedOpen::kLink);
    if (!S_ISREG(st.st_mode)) return GuardedFile::refused(GuardedOpen::kNotRegularFile);
  }
  return GuardedFile::refused(GuardedOpen::kFailed, error);
}

GuardedFile checkOpened(int fd, bool writing, const char* mode) {
  struct stat st;
  if (fstat(fd, &st) != 0) return GuardedFile::refused(GuardedOpen::kFailed, errno);
  if (!S_ISREG(st.st_mode)) return GuardedFile::refused(GuardedOpen::kNotRegularFile);
  if (writing && st.st_nlink > 1) return GuardedFile::refused(GuardedOpen::kOtherNames);
  // O_NONBLOCK only kept a planted FIFO from blocking the open.
  int flags = fcntl(fd, F_GETFL);
  if (flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1)
    return GuardedFile::refused(GuardedOpen::kFailed, errno);
  // Truncated only now that it is known to be ours alone (O_TRUNC would have cut a planted hard
  // link's target), and only when not empty already: ext4 takes a file truncated to nothing for
  // a rewrite in place and writes all of it back when it is closed, which doubled the time of an
  // extraction.
  if (writing && st.st_size != 0 && ftruncate(fd, 0) != 0)
    return GuardedFile::refused(GuardedOpen::kFailed, errno);
  GuardedFile result;
  result.file.reset(fdopen(fd, mode));
  if (!result.file) return GuardedFile::refused(GuardedOpen::kFailed, errno);
  result.outcome = GuardedOpen::kOpened;
  return result;
}

}  // namespace

GuardedFile openRegularFile(const std::string& path, const char* mode) {
  bool writing = mode[0] == 'w';
  int flags =
      (writing ? O_WRONLY | O_CREAT : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = open(path.c_str(), flags, 0666);
  if (fd < 0) return classifyOpenFailure(path, errno);
  GuardedFile result = checkOpened(fd, writing, mode);
  if (!result.file) close(fd);
  return result;
}

ProbeResult probeFileForReading(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return ProbeResult::kFailed;
  }
  int fd = open(path.c_str(), O_RDONLY);
  if (fd >= 0) {
    close(fd);
    return ProbeResult::kOpened;
  }
  if (errno == ENOENT || errno == ENOTDIR) return ProbeResult::kMissing;
  return ProbeResult::kFailed;
}

std::string systemShortPath(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 ? path : std::string();
}

bool copyFilePermissions(const std::string& from, const std::string& to) {
  struct stat st;
  return stat(from.c_str(), &st) == 0 && chmod(to.c_str(), st.st_mode & 07777) == 0;
}

bool makeExecutable(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return false;
  mode_t readable = st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH);
  // Each read bit (0444) has its execute bit two places lower (0111).
  return chmod(path.c_str(), st.st_mode | (readable >> 2)) == 0;
}

bool isExecutableFile(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR) != 0;
}

struct DirectoryListing::Handle {
  DIR* dir = nullptr;
};

DirectoryListing::DirectoryListing(const std::string& directory) : handle_(new Handle) {
  handle_->dir = opendir(directory.empty() ? "." : directory.c_str());
  if (!handle_->dir) error_ = static_cast<uint32_t>(errno);
}

DirectoryListing::~DirectoryListing() {
  if (handle_->dir) closedir(handle_->dir);
}

bool DirectoryListing::isOpen() const { return handle_->dir != nullptr; }

namespace {

bool isRealDirectory(DIR* dir, const dirent* entry) {
  if (entry->d_type != DT_UNKNOWN) return entry->d_type == DT_DIR;
  struct stat st;
  if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return S_ISDIR(st.st_mode);
}

}  // namespace

DirectoryListing::Step DirectoryListing::next(DirectoryEntry& entry) {
  if (!handle_->dir) return Step::kEnd;
  errno = 0;
  const dirent* found = readdir(handle_->dir);
  if (!found) {
    if (errno == 0) return Step::kEnd;
    error_ = static_cast<uint32_t>(errno);
    return Step::kError;
  }
  entry.name = found->d_name;
  entry.directory = isRealDirectory(handle_->dir, found);
  return Step::kEntry;
}

std::string systemTempPath() {
  std::optional<std::string> dir = getEnvironmentVariable("TMPDIR");
  std::string path = dir && !dir->empty() ? *dir : std::string("/tmp");
  return path.back() == kPathSeparator ? path : path + kPathSeparator;
}

namespace {

// A taken name is replaced by a fresh random one; among 2^32 names, this many in a row taken
// means someone is filling the directory on purpose.
constexpr int kNameAttempts = 1000;

bool readRandomDevice(uint32_t& number) {
  int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool complete = read(fd, &number, sizeof number) == static_cast<ssize_t>(sizeof number);
  close(fd);
  return complete;
}

// The kernel's random numbers; the clock, the process and a counter only when neither the
// call nor the device can be had.
uint32_t randomNumber() {
  uint32_t number = 0;
  if (getrandom(&number, sizeof number, 0) == static_cast<ssize_t>(sizeof number)) return number;
  if (readRandomDevice(number)) return number;
  static uint32_t counter = 0;
  struct timespec now {};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(now.tv_nsec) ^ (static_cast<uint32_t>(getpid()) << 16) ^
         (++counter * 2654435761u);
}

std::string candidateName(const std::string& directory, const std::string& prefix,
                          uint32_t number) {
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08X", static_cast<unsigned>(number));
  return joinPath(directory, prefix + hex + ".tmp");
}

}  // namespace

// O_EXCL with O_NOFOLLOW: a name someone else holds, or a link planted at it, is never opened.
std::optional<std::string> createUniqueFile(const std::string& directory,
                                            const std::string& prefix) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = candidateName(directory, prefix, randomNumber());
    int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      return name;
    }
    if (errno != EEXIST) return std::nullopt;
  }
  errno = EEXIST;
  return std::nullopt;
}

bool isTransientTempNameError(uint32_t) { return false; }

// One tree holds every mounted file system.
std::vector<LogicalDrive> logicalDrives() { return {LogicalDrive{"/", DriveType::kFixed}}; }

bool isSystemPseudoDirectory(const std::string& dir) {
  return dir == "/proc/" || dir == "/sys/" || dir == "/dev/" || dir == "/run/";
}

namespace {

// The directory may not exist yet: its nearest existing ancestor holds its file system.
std::string parentOf(const std::string& path) {
  size_t end = path.find_last_not_of('/');
  if (end == std::string::npos) return "/";
  size_t slash = path.find_last_of('/', end);
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

DiskSpace queryDiskSpace(const std::string& directory) {
  std::string path = directory.empty() ? "." : directory;
  struct statvfs info;
  while (statvfs(path.c_str(), &info) != 0) {
    int error = errno;
    std::string parent = parentOf(path);
    if ((error != ENOENT && error != ENOTDIR) || parent == path)
      return {0, 0, "statvfs failed  ==>  " + systemErrorText(static_cast<uint32_t>(error))};
    path = parent;
  }
  return {static_cast<uint64_t>(info.f_frsize), static_cast<uint64_t>(info.f_bavail),
          std::string()};
}

}  // namespace vd::os
