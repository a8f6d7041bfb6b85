// The running system behind the hint sources that substitutes need not replace. Kept apart
// from systemHintSources(), which a test build of the launcher defines itself.
#include "jvm/hint_sources.h"
#include "os/process.h"
#include "os/program_location.h"

namespace vd {

std::vector<std::string> HintSources::registrySubkeys(os::RegistryRoot root,
                                                      const std::string& keyPath) const {
  return os::listRegistrySubkeys(root, keyPath);
}

std::optional<std::string> HintSources::environmentVariable(const std::string& name) const {
  return os::getEnvironmentVariable(name);
}

std::optional<std::string> HintSources::programOnPath(const std::string& name) const {
  std::optional<std::string> found = os::findOnSearchPath(name);
  if (!found) return std::nullopt;
  return os::resolvedPath(*found);
}

}  // namespace vd
