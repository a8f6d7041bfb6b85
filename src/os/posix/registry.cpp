#include "os/registry.h"

#include <cerrno>

namespace vd::os {

// There is no registry here: every key is missing.
RegistryRead readRegistryText(RegistryRoot, const std::string&, const std::string&) {
  RegistryRead read;
  read.status = RegistryRead::Status::kKeyNotOpened;
  read.error = ENOENT;
  return read;
}

std::vector<std::string> listRegistrySubkeys(RegistryRoot, const std::string&) { return {}; }

}  // namespace vd::os
