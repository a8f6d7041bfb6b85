/*
 * Wraps opendir and readdir: the constructor opens the directory (the current one when the path is
 * empty) and keeps errno on failure, next reads one entry per call, and the destructor closes the
 * stream.
 */
#include "os/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace vd::os {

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
  // Some file systems report DT_UNKNOWN; fstatat then decides without following links, so a link
  // to a directory counts as a file.
  if (entry->d_type != DT_UNKNOWN) return entry->d_type == DT_DIR;
  struct stat st;
  if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return S_ISDIR(st.st_mode);
}

}  // namespace

DirectoryListing::Step DirectoryListing::next(DirectoryEntry& entry) {
  if (!handle_->dir) return Step::kEnd;
  // readdir returns null both at the end and on error; only errno, cleared first, tells them
  // apart.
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

}  // namespace vd::os
