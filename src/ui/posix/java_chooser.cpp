#include "ui/java_chooser.h"

#include "core/process_wide.h"
#include "ui/posix/terminal_progress_ui.h"

namespace vd {
namespace {

// Names no localised text: the message box shown before it says what is asked for.
constexpr const char* kQuestion = "java executable";

}  // namespace

// The prompt goes through the terminal UI when it runs, so that its status line steps aside.
std::string chooseJavaExecutable() {
  if (auto* ui = dynamic_cast<TerminalProgressUi*>(processWide().status.ui))
    return ui->prompt(kQuestion);
  return askTerminal(standardTerminal(), kQuestion);
}

}  // namespace vd
