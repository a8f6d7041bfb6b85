/*
 * Searches a directory tree, depth first, for a file that onFile accepts, using an explicit stack
 * of directories in place of recursion. walk pops a directory, records it in visited_ and lists
 * it. Subdirectories are pushed for later, each file goes to onFile, and every hundred files
 * advance the progress by one step. The search stops at the first match, when the stack is empty,
 * or when a cancel is requested and the walker is cancellable.
 */
#include "platform/directory_walker.h"

#include "core/exceptions.h"
#include "core/process_wide.h"
#include "core/text.h"
#include "os/files.h"
#include "ui/status.h"

namespace vd {
namespace {

constexpr int kFilesPerProgressStep = 100;

std::string withSeparator(const std::string& dir) {
  if (dir.empty() || dir.back() == os::kPathSeparator) return dir;
  return dir + os::kPathSeparator;
}

bool isDotEntry(const std::string& name) { return name == "." || name == ".."; }

}  // namespace

bool DirectoryWalker::walk(const std::string& startDir) {
  stack_.clear();
  visited_.clear();
  stack_.push_back(startDir);
  bool found = false;
  int files = 0;
  while (!stack_.empty() && !found && !cancelled()) {
    std::string dir = stack_.back();
    stack_.pop_back();
    visited_.push_back(dir);
    dir = withSeparator(dir);
    if (!skipDirectory(dir)) found = listDirectory(dir, files);
  }
  return found;
}

bool DirectoryWalker::skipDirectory(const std::string&) { return false; }

bool DirectoryWalker::cancelled() const {
  return cancellable_ && processWide().cancelRequested.load();
}

bool DirectoryWalker::listDirectory(const std::string& dir, int& files) {
  os::DirectoryListing listing(dir);
  if (!listing.isOpen()) return false;
  os::DirectoryEntry entry;
  for (;;) {
    os::DirectoryListing::Step step = listing.next(entry);
    if (step == os::DirectoryListing::Step::kEnd) return false;
    if (step == os::DirectoryListing::Step::kError)
      throw LauncherException(systemErrorText(listing.error()));
    if (isDotEntry(entry.name)) continue;
    std::string full = dir + entry.name;
    if (entry.directory) {
      stack_.push_back(full);
    } else {
      bool found = onFile(full);
      if (++files % kFilesPerProgressStep == 0) stepProgress(1);
      if (found) return true;
    }
    if (cancelled()) return false;
  }
}

}  // namespace vd
