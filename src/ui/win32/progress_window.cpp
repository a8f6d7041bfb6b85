/*
 * Creates the Win32 progress window behind ProgressUiPtr, with a deleter that destroys it as a
 * Win32ProgressUi.
 */
#include "ui/progress_window.h"

#include "ui/win32/win32_progress_ui.h"

namespace vd {
namespace {

void deleteProgressUi(ProgressUi* ui) { delete static_cast<Win32ProgressUi*>(ui); }

}  // namespace

ProgressUiPtr createProgressUi(const CommandLineArguments& arguments, const ProgressUiSetup& setup) {
  return ProgressUiPtr(new Win32ProgressUi(arguments, setup), deleteProgressUi);
}

}  // namespace vd
