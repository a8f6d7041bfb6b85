/*
 * Lists a directory through the Win32 find API. The constructor starts a search for the directory
 * followed by "*", so the directory should end with a separator. The first match is held as
 * pending, and each next() hands out the pending entry or fetches the following one, reporting end
 * or error.
 */
#include "os/directory_listing.h"

#include <windows.h>

namespace vd::os {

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
  // ERROR_NO_MORE_FILES is the normal end of the listing; any other code is kept in error_ and
  // reported as kError.
  if (!handle_->pending && !FindNextFileA(handle_->find, &handle_->data)) {
    DWORD code = GetLastError();
    if (code == ERROR_NO_MORE_FILES) return Step::kEnd;
    error_ = code;
    return Step::kError;
  }
  handle_->pending = false;
  DWORD attributes = handle_->data.dwFileAttributes;
  entry.name = handle_->data.cFileName;
  // A directory that is also a reparse point, such as a junction, is reported as not a directory,
  // so recursing on this flag never passes through it.
  entry.directory = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                    (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
  return Step::kEntry;
}

}  // namespace vd::os
