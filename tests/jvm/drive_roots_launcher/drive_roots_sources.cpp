// The end-to-end tests' launcher only: this definition of systemHintSources() is linked ahead
// of the jvm layer's, so that a drive scan (and a path hint starting at the root) covers the
// test's own trees instead of the whole machine. VD_TEST_DRIVE_ROOTS, a ':'-separated list of
// directories, names them; unset, the drives are the system's. The shipped launcher has no
// such variable.
#include <cstdlib>

#include "jvm/hint_sources.h"

namespace vd {
namespace {

constexpr const char* kRootsVariable = "VD_TEST_DRIVE_ROOTS";

std::vector<os::LogicalDrive> drivesNamed(const std::string& roots) {
  std::vector<os::LogicalDrive> drives;
  size_t start = 0;
  while (start <= roots.size()) {
    size_t end = roots.find(':', start);
    if (end == std::string::npos) end = roots.size();
    std::string root = roots.substr(start, end - start);
    if (!root.empty()) {
      if (root.back() != '/') root += '/';
      drives.push_back(os::LogicalDrive{root, os::DriveType::kFixed});
    }
    start = end + 1;
  }
  return drives;
}

class TestRootSources : public HintSources {
 public:
  os::RegistryRead readRegistryText(os::RegistryRoot root, const std::string& keyPath,
                                    const std::string& valueName) const override {
    return os::readRegistryText(root, keyPath, valueName);
  }
  std::vector<os::LogicalDrive> logicalDrives() const override {
    const char* roots = std::getenv(kRootsVariable);
    return roots ? drivesNamed(roots) : os::logicalDrives();
  }
};

}  // namespace

const HintSources& systemHintSources() {
  static const TestRootSources sources;
  return sources;
}

}  // namespace vd
