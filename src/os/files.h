#pragma once
// Files and directories: paths, the C run-time's streams with 64-bit positions on every
// platform, single-path operations and permissions, directory listings, temporary names, the
// drives and their free space. Paths are in the 8-bit system code page.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vd::os {

// The separator the launcher writes into paths: "\" on Windows, "/" on POSIX.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// Whether c separates path components here (Windows also accepts "/").
inline bool isPathSeparator(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == '/';
#endif
}

// Appends the separator to `directory` unless it is empty or already ends with one, then `name`.
inline std::string joinPath(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory.back() == kPathSeparator) return directory + name;
  return directory + kPathSeparator + name;
}

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Opens a path given in the 8-bit system code page; null when it cannot be opened.
UniqueFile openFile(const std::string& path, const char* mode);

// Seeks with a 64-bit offset (origin as for fseek); false on failure.
bool seekFile(std::FILE* f, int64_t offset, int origin);
int64_t tellFile(std::FILE* f);

// Size of an open file, or -1.
int64_t fileSize(std::FILE* f);

// Copying a chunk between two open, unbuffered streams at their current positions.
struct ChunkCopy {
  size_t bytes = 0;          // bytes that reached the target
  bool sourceEnded = false;  // the source had fewer bytes than asked for
  bool writeFailed = false;
  int errorNumber = 0;  // the C run-time's error number of a failed write
};

// Copies `count` bytes; where the system can copy between the files itself the bytes do not
// pass through `buffer` (which holds at least `count` bytes).
ChunkCopy copyChunk(std::FILE* source, std::FILE* target, char* buffer, size_t count);

// The portable way: read into the buffer, write what was read.
ChunkCopy copyChunkThroughBuffer(std::FILE* source, std::FILE* target, char* buffer, size_t count);

// Single-path operations. A failed call leaves the system's code in lastErrorCode().
enum class PathKind {
  kMissing,
  kFile,  // also a symbolic link, which is never followed
  kDirectory,
  kDirectoryLink,  // a junction or directory link: removed as a directory, never entered
};

struct PathInfo {
  PathKind kind = PathKind::kMissing;
  bool readOnly = false;
};

// What the path itself is, without following a link.
PathInfo pathInfo(const std::string& path);
// Whether the path names a directory, following links.
bool isDirectory(const std::string& path);

bool clearReadOnly(const std::string& path);
// Gives the owner read, write and search permission on a directory, not through a link, so
// that its entries can be listed and removed. Windows: nothing to do, succeeds.
bool makeDirectoryRemovable(const std::string& path);
bool createDirectory(const std::string& path);
bool removeFile(const std::string& path);
bool removeDirectory(const std::string& path);

// Opening a file at a name that someone else may have planted (a shared working directory):
// a symbolic link or reparse point at the name is never followed, only a regular file is used,
// and a file about to be rewritten must have no other name (a hard link would carry the write
// elsewhere). Directories on the way are taken as they are.
enum class GuardedOpen { kOpened, kLink, kNotRegularFile, kOtherNames, kFailed };

struct GuardedFile {
  UniqueFile file;  // set when kOpened
  GuardedOpen outcome = GuardedOpen::kFailed;
  int errorNumber = 0;  // the C run-time's error number when kFailed

  // An open that failed or was refused.
  static GuardedFile refused(GuardedOpen outcome, int errorNumber = 0) {
    GuardedFile result;
    result.outcome = outcome;
    result.errorNumber = errorNumber;
    return result;
  }
};

// `mode` is "r" or "rb" (an existing file) or "w" or "wb" (created, or emptied when there).
GuardedFile openRegularFile(const std::string& path, const char* mode);

// Opening a file for reading, alone, to learn whether it is there.
enum class ProbeResult { kOpened, kMissing, kInUse, kFailed };
ProbeResult probeFileForReading(const std::string& path);

// The system's short form of an existing path (the path itself where there is no short form);
// empty when the path does not exist.
std::string systemShortPath(const std::string& path);

// Gives `to` the permission bits of `from` (an executable stays executable). Windows has no
// such bits: there it does nothing and succeeds.
bool copyFilePermissions(const std::string& from, const std::string& to);

// Lets an extracted program be started: on POSIX whoever may read the file may now also run
// it. Windows runs any file by its name: nothing to do there.
bool makeExecutable(const std::string& path);

// Whether the file's owner may run it (POSIX); false on Windows, where no file has the bit.
bool isExecutableFile(const std::string& path);

struct DirectoryEntry {
  std::string name;
  // A real directory; links and junctions count as files, so that a walk never leaves the tree
  // it was started on.
  bool directory = false;
};

// The entries of one directory as the system lists them ("." and ".." included). The system
// handle is closed when the listing is destroyed.
class DirectoryListing {
 public:
  enum class Step { kEntry, kEnd, kError };

  // `directory` ends with the path separator, or is empty for the current directory.
  explicit DirectoryListing(const std::string& directory);
  ~DirectoryListing();
  DirectoryListing(const DirectoryListing&) = delete;
  DirectoryListing& operator=(const DirectoryListing&) = delete;

  // False when the directory could not be listed at all.
  bool isOpen() const;
  // kError leaves the system's code in error().
  Step next(DirectoryEntry& entry);
  uint32_t error() const { return error_; }

 private:
  struct Handle;
  std::unique_ptr<Handle> handle_;
  uint32_t error_ = 0;
};

// The system's directory for temporary files, ending with the path separator.
std::string systemTempPath();

// Creates a new empty file named `prefix`, a unique upper-case hexadecimal number and ".tmp" in
// `directory`, never through an existing name. Windows: the system's 16-bit numbers; POSIX:
// random 32-bit numbers, so that names planted by others neither predict nor use up the
// sequence. nullopt on failure, with the system's code in lastErrorCode().
std::optional<std::string> createUniqueFile(const std::string& directory,
                                            const std::string& prefix);

// Whether a failure of createUniqueFile may go away when tried again shortly (Windows reports
// access denied while another process holds the candidate name).
bool isTransientTempNameError(uint32_t code);

enum class DriveType { kOther, kFixed, kRemote };

struct LogicalDrive {
  std::string root;  // with its trailing separator, such as "C:\" or "/"
  DriveType type = DriveType::kOther;
};

// The logical drives of the system, in the order the system lists them.
std::vector<LogicalDrive> logicalDrives();

// Whether a directory met by the drive scan belongs to the system rather than to any file
// system holding programs (on POSIX: /proc, /sys, /dev and /run, whose trees are generated,
// endless or both). `dir` ends with the path separator.
bool isSystemPseudoDirectory(const std::string& dir);

// What the system reports for a directory's file system. A failed query leaves the counts 0
// and names the system call followed by the system's text in `failure`.
struct DiskSpace {
  uint64_t clusterBytes = 0;
  uint64_t freeClusters = 0;
  std::string failure;
};

DiskSpace queryDiskSpace(const std::string& directory);

}  // namespace vd::os
