#pragma once
#include <atomic>
#include <string>
#include <vector>

namespace vd {

// The temporary directory and what the launcher created below it, removed at exit.
struct TempFileLists {
  std::string tempDirectory;
  std::vector<std::string> directories;
  std::vector<std::string> files;
  // The launcher's own file, removed after the process has exited (-vd:orig); empty for none.
  std::string selfRemovalFile;
  // Held while the lists change, never while their paths are removed: the window thread may
  // run the cleanup at the end of the session while the worker thread still works.
  std::atomic<bool> listsBusy{false};
  // Cleanups removing what they took off the lists, on either thread.
  std::atomic<int> removalsInFlight{0};
  // The launcher's own file is scheduled for removal once, whichever thread cleans up first.
  std::atomic<bool> selfDeletionScheduled{false};
};

}  // namespace vd
