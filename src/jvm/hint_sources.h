#pragma once
// What the hint strategies read from the machine: the registry, the drive list, the
// environment and the programs on PATH. Tests substitute their own.
#include <optional>
#include <string>
#include <vector>

#include "os/files.h"
#include "os/registry.h"

namespace vd {

class HintSources {
 public:
  virtual ~HintSources() = default;
  virtual os::RegistryRead readRegistryText(os::RegistryRoot root,
                                                  const std::string& keyPath,
                                                  const std::string& valueName) const = 0;
  virtual std::vector<os::LogicalDrive> logicalDrives() const = 0;

  // These read the running system unless a substitute says otherwise.
  virtual std::vector<std::string> registrySubkeys(os::RegistryRoot root,
                                                   const std::string& keyPath) const;
  // Nothing when the variable is not set.
  virtual std::optional<std::string> environmentVariable(const std::string& name) const;
  // The real path (links resolved) of the program `name` found on PATH; nothing when PATH
  // has no such program.
  virtual std::optional<std::string> programOnPath(const std::string& name) const;
};

// The running system's registry and drives.
const HintSources& systemHintSources();

}  // namespace vd
