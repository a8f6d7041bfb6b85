#include "ui/progress_window.h"

#include "ui/posix/terminal_progress_ui.h"

namespace vd {
namespace {

void deleteProgressUi(ProgressUi* ui) { delete static_cast<TerminalProgressUi*>(ui); }

}  // namespace

// A terminal has no dialog templates, and a hang-up ends the process without a session notice.
ProgressUiPtr createProgressUi(const CommandLineArguments& arguments, const ProgressUiSetup& setup) {
  return ProgressUiPtr(new TerminalProgressUi(arguments, setup.worker, standardTerminal()),
                       deleteProgressUi);
}

}  // namespace vd
