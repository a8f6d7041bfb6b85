/*
 * Reads and sets process environment variables; an empty optional means the variable is unset.
 */
#include "os/environment.h"

#include <cstdlib>

namespace vd::os {

std::optional<std::string> getEnvironmentVariable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

void setEnvironmentVariable(const std::string& name, const std::optional<std::string>& value) {
  // An empty optional removes the variable; a value replaces any existing one.
  if (value)
    setenv(name.c_str(), value->c_str(), 1);
  else
    unsetenv(name.c_str());
}

}  // namespace vd::os
