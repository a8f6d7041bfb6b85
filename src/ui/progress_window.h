#pragma once
// The platform's progress user interface: the windowed one on Windows, a terminal one on POSIX.
#include <memory>

#include "ui/progress_ui.h"
#include "ui/worker_window.h"

namespace vd {

// ProgressUi has no virtual destructor: the object is deleted through the function that made it.
using ProgressUiPtr = std::unique_ptr<ProgressUi, void (*)(ProgressUi*)>;

// What the window takes from the layers above it. It reads no file of its own: the launcher
// kind chooses the dialog template.
struct ProgressUiSetup {
  WorkerBody worker = nullptr;  // run on the worker thread once `create` succeeded
  int launcherKind = -1;
  // Run by the window thread when the session ends under a running launcher.
  void (*endSession)() = nullptr;
};

// The UI reads `arguments` and hands them to the worker.
ProgressUiPtr createProgressUi(const CommandLineArguments& arguments, const ProgressUiSetup& setup);

}  // namespace vd
