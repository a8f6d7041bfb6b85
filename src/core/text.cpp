/*
 * Turns string resources and system error codes into text through the os layer, raising a
 * LauncherException when message formatting fails.
 */
#include "core/text.h"

#include "core/exceptions.h"
#include "os/text.h"

namespace vd {

std::string resourceText(StringId id) { return os::loadStringResource(id); }

std::string formatText(const std::string& pattern, const std::vector<std::string>& inserts) {
  std::optional<std::string> text = os::formatMessage(pattern, inserts);
  // The error code is read right after the failed call, before anything else can change the
  // thread's last error.
  if (!text)
    throw LauncherException("Format message failed. Err = " +
                            std::to_string(os::lastErrorCode()));
  return *text;
}

std::string formatResource(StringId id, const std::vector<std::string>& inserts) {
  return formatText(resourceText(id), inserts);
}

std::string systemErrorText(uint32_t code) { return os::systemErrorText(code); }

std::string lastErrorText() { return os::systemErrorText(os::lastErrorCode()); }

}  // namespace vd
