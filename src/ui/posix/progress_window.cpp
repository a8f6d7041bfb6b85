#include "ui/progress_window.h"

#include "ui/posix/terminal_progress_ui.h"

namespace vd::os {
namespace {

void deleteProgressUi(ProgressUi* ui) { delete static_cast<TerminalProgressUi*>(ui); }

}  // namespace

ProgressUiPtr createProgressUi(const CommandLineArguments& arguments, WorkerBody body) {
  return ProgressUiPtr(new TerminalProgressUi(arguments, body, standardTerminal()),
                       deleteProgressUi);
}

}  // namespace vd::os
