/*
 * Supplies the running system's registry reads and logical drives through one HintSources object.
 * That object is a function-local static, built on first use and shared by every caller by
 * reference.
 */
#include "jvm/hint_sources.h"

namespace vd {
namespace {

class SystemHintSources : public HintSources {
 public:
  os::RegistryRead readRegistryText(os::RegistryRoot root, const std::string& keyPath,
                                          const std::string& valueName) const override {
    return os::readRegistryText(root, keyPath, valueName);
  }
  std::vector<os::LogicalDrive> logicalDrives() const override {
    return os::logicalDrives();
  }
};

}  // namespace

const HintSources& systemHintSources() {
  static const SystemHintSources sources;
  return sources;
}

}  // namespace vd
