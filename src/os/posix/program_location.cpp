#include "os/program_location.h"

#include <climits>
#include <cstdlib>
#include <memory>

#include "os/posix/program_search.h"

namespace vd::os {

std::optional<std::string> findOnSearchPath(const std::string& name) {
  // A name with a directory is not looked up: it would be taken as it is.
  if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
  return findProgram(name);
}

std::optional<std::string> resolvedPath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
  if (!real) return std::nullopt;
  return std::string(real.get());
}

}  // namespace vd::os
