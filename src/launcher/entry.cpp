#include "launcher/entry.h"

#include "core/command_line_arguments.h"
#include "core/log.h"
#include "core/process_wide.h"
#include "embedded/launcher_archive.h"
#include "launcher/console_mode.h"
#include "os/process.h"
#include "platform/temp_files.h"
#include "ui/progress_window.h"
#include "ui/status.h"

namespace vd {
namespace {

// Keeps the facade from reaching a UI object that is gone, however the entry is left.
class FacadeUi {
 public:
  explicit FacadeUi(ProgressUi* ui) { setProgressUi(ui); }
  ~FacadeUi() { setProgressUi(nullptr); }
  FacadeUi(const FacadeUi&) = delete;
  FacadeUi& operator=(const FacadeUi&) = delete;
};

// The kind chooses the dialog's template; a file too short to hold one gets the short dialog.
int ownLauncherKind() {
  try {
    return launcherKind(os::moduleFileName());
  } catch (...) {
    return -1;
  }
}

int runUi(const ProcessStart& start) {
  CommandLineArguments arguments(start.readArguments());
  ProgressUiSetup setup{start.worker, ownLauncherKind(), cleanupTempFiles};
  ProgressUiPtr ui = createProgressUi(arguments, setup);
  FacadeUi facade(ui.get());
  if (!ui->create(start.instance, start.showCommand)) return -1;
  return ui->runMessageLoop();
}

}  // namespace

int runLauncherProcess(const ProcessStart& start) {
  try {
    initWindows9xFlag();
    initDebugLog();
    if (start.console) enterConsoleMode();
    return runUi(start);
  } catch (...) {
    return -1;
  }
}

}  // namespace vd
