#include "ui/progress_window.h"

#include "ui/win32/win32_progress_ui.h"

namespace vd::os {
namespace {

void deleteProgressUi(ProgressUi* ui) { delete static_cast<Win32ProgressUi*>(ui); }

}  // namespace

ProgressUiPtr createProgressUi(const CommandLineArguments& arguments, WorkerBody body) {
  return ProgressUiPtr(new Win32ProgressUi(arguments, body), deleteProgressUi);
}

}  // namespace vd::os
