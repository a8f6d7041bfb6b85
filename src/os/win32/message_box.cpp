/*
 * Shows text in a modal message box with no owner window and a single OK button.
 */
#include "os/message_box.h"

#include <windows.h>

namespace vd::os {

void showMessageBox(const std::string& text, const std::string& caption) {
  MessageBoxA(nullptr, text.c_str(), caption.c_str(), MB_OK);
}

}  // namespace vd::os
