#include "platform/temp_files.h"

#include <algorithm>
#include <cctype>

#include "core/exceptions.h"
#include "core/log.h"
#include "core/process_wide.h"
#include "core/text.h"
#include "os/files.h"
#include "os/process.h"
#include "os/text.h"
#include "platform/file_removal.h"
#include "platform/self_deletion.h"

namespace vd {
namespace {

constexpr const char* kNamePrefix = "LRE";
// A name the system refuses for a moment (access denied) is asked for again, for a while.
constexpr unsigned kNameRetryPause = 200;
constexpr int kNameAttempts = 50;
// A directory whose name was taken in the meantime is given up for a new name.
constexpr int kDirectoryAttempts = 10;
// A path still in use at exit is tried again, for a few seconds, and then left behind.
constexpr unsigned kRemovalRetryPause = 50;
constexpr int kRemovalAttempts = 60;
// How long a cleanup waits for one that another thread is running.
constexpr unsigned kOtherRemovalWaitMs = 5000;
constexpr unsigned kOtherRemovalSliceMs = 10;

TempFileLists& state() { return processWide().tempFiles; }

// Keeps the worker thread and the window thread off the lists at the same time.
class ListsLock {
 public:
  ListsLock() {
    while (state().listsBusy.exchange(true, std::memory_order_acquire)) os::sleepMilliseconds(1);
  }
  ~ListsLock() { state().listsBusy.store(false, std::memory_order_release); }
  ListsLock(const ListsLock&) = delete;
  ListsLock& operator=(const ListsLock&) = delete;
};

void registerPath(std::vector<std::string>& list, const std::string& path) {
  ListsLock lock;
  list.push_back(path);
}

std::string newTempName() {
  for (int attempt = 1;; ++attempt) {
    std::optional<std::string> name = os::createUniqueFile(tempDirectory(), kNamePrefix);
    if (name) return *name;
    uint32_t code = os::lastErrorCode();
    if (!os::isTransientTempNameError(code) || attempt >= kNameAttempts)
      throw LauncherException("GetTempFileName failed  ==>  " + systemErrorText(code));
    os::sleepMilliseconds(kNameRetryPause);
  }
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

void forget(std::vector<std::string>& list, const std::string& path) {
  ListsLock lock;
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const std::string& entry) { return equalIgnoringCase(entry, path); });
  if (it != list.end()) list.erase(it);
}

bool removeWithRetries(const std::string& path, const char* trace) {
  for (int attempt = 1;; ++attempt) {
    if (debugLogEnabled()) writeDebug(trace + path, true);
    try {
      deletePath(path);
    } catch (const LauncherException& e) {
      writeLog(e.message(), kLogWarning);
    }
    if (os::pathInfo(path).kind == os::PathKind::kMissing) return true;
    if (attempt >= kRemovalAttempts) return false;
    os::sleepMilliseconds(kRemovalRetryPause);
  }
}

// Newest first; a path that stays is left behind so that the rest still goes.
void removeAll(std::vector<std::string>& list, const char* trace) {
  while (!list.empty()) {
    removeWithRetries(list.back(), trace);
    list.pop_back();
  }
}

// Removals under way on any thread, and on this one (a progress step may re-enter the cleanup).
thread_local int ownRemovals = 0;

class RemovalInFlight {
 public:
  RemovalInFlight() {
    ++state().removalsInFlight;
    ++ownRemovals;
  }
  ~RemovalInFlight() {
    --ownRemovals;
    --state().removalsInFlight;
  }
  RemovalInFlight(const RemovalInFlight&) = delete;
  RemovalInFlight& operator=(const RemovalInFlight&) = delete;
};

// Takes everything registered off the lists at once and removes it with no lock held: the
// removal steps the progress bar, and the window thread may be waiting for the lock meanwhile
// (its end-of-session cleanup). A second cleanup finds the lists empty or holding only what
// was registered since.
void removeClaimed() {
  std::vector<std::string> directories;
  std::vector<std::string> files;
  RemovalInFlight inFlight;
  {
    ListsLock lock;
    directories.swap(state().directories);
    files.swap(state().files);
  }
  removeAll(directories, "Launcher: Deleting dir: ");
  removeAll(files, "Launcher: Deleting file: ");
}

// A cleanup returns once the other thread's removal has finished too, so that the caller may
// end the process; the wait is bounded, as that thread may be stopped for good.
void waitForOtherRemovals() {
  for (unsigned waited = 0; waited < kOtherRemovalWaitMs; waited += kOtherRemovalSliceMs) {
    if (state().removalsInFlight.load() <= ownRemovals) return;
    os::sleepMilliseconds(kOtherRemovalSliceMs);
  }
}

}  // namespace

void setTempDirectory(const std::string& directory) { state().tempDirectory = directory; }

std::string tempDirectory() {
  std::string& dir = state().tempDirectory;
  if (dir.empty()) dir = os::systemTempPath();
  if (!os::isDirectory(dir)) throw LauncherException(formatResource(kStrTempDirMissing, {dir}));
  return dir;
}

std::string createTempDirectory() {
  for (int attempt = 1;; ++attempt) {
    std::string path = newTempName();
    os::removeFile(path);
    if (os::createDirectory(path)) {
      registerPath(state().directories, path);
      return path;
    }
    if (attempt >= kDirectoryAttempts)
      throw LauncherException("CreateDirectory failed  ==>  " + lastErrorText());
  }
}

std::string createTempFileName() {
  std::string path = newTempName();
  registerPath(state().files, path);
  return path;
}

void removeAtCleanup(const std::string& launcherFile) {
  ListsLock lock;
  state().selfRemovalFile = launcherFile;
}

void forgetTempFile(const std::string& path) { forget(state().files, path); }
void forgetTempDirectory(const std::string& path) { forget(state().directories, path); }

void cleanupTempFiles() {
  removeClaimed();
  waitForOtherRemovals();
  std::string launcherFile;
  {
    ListsLock lock;
    launcherFile = state().selfRemovalFile;
  }
  if (!launcherFile.empty() && !state().selfDeletionScheduled.exchange(true))
    scheduleSelfDeletion(launcherFile);
}

TempFilesCleanup::~TempFilesCleanup() {
  try {
    cleanupTempFiles();
  } catch (...) {
  }
}

}  // namespace vd
