/*
 * Gives the full path of the running program's executable, cut to the length the system copied.
 */
#include "os/module.h"

#include <windows.h>

namespace vd::os {

std::string moduleFileName() {
  char buffer[MAX_PATH] = {};
  DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH - 1);
  return std::string(buffer, length);
}

}  // namespace vd::os
