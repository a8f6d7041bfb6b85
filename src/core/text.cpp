#include "core/text.h"

#include "core/exceptions.h"
#include "os/message_format.h"
#include "os/string_resources.h"
#include "os/system_error.h"

namespace vd {

std::string resourceText(unsigned id) { return os::loadStringResource(id); }

std::string formatText(const std::string& pattern, const std::vector<std::string>& inserts) {
  std::optional<std::string> text = os::formatMessage(pattern, inserts);
  if (!text)
    throw LauncherException("Format message failed. Err = " +
                            std::to_string(os::lastErrorCode()));
  return *text;
}

std::string formatResource(unsigned id, const std::vector<std::string>& inserts) {
  return formatText(resourceText(id), inserts);
}

std::string systemErrorText(uint32_t code) { return os::systemErrorText(code); }

std::string lastErrorText() { return os::systemErrorText(os::lastErrorCode()); }

}  // namespace vd
