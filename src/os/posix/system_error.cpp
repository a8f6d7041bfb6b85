/*
 * Reports errno as the last error code and turns a code into strerror's text.
 */
#include "os/system_error.h"

#include <cerrno>
#include <cstring>

namespace vd::os {

uint32_t lastErrorCode() { return static_cast<uint32_t>(errno); }

std::string systemErrorText(uint32_t code) {
  // Code 0 means no error and gets empty text.
  if (code == 0) return std::string();
  return std::string(std::strerror(static_cast<int>(code)));
}

}  // namespace vd::os
