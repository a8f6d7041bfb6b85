#include "archive/runtime_package.h"

#include "archive/entry_name.h"

namespace vd {

std::string runtimePathProblem(const std::string& name) {
  if (name.empty()) return "is empty";
  if (name.front() == '/') return "is an absolute path";
  // Each component between the slashes is checked as the launcher checks its own entry names:
  // that refuses "..", "." and empty components, drive colons and backslashes.
  size_t start = 0;
  for (;;) {
    size_t slash = name.find('/', start);
    std::string component = name.substr(start, slash == std::string::npos ? slash : slash - start);
    if (component == "..") return "leaves the destination";
    if (!isPlainFileName(component)) return "is not a plain relative path";
    // Windows drops trailing dots and spaces from a name: ".. " would become "..".
    if (component.back() == '.' || component.back() == ' ')
      return "has a component ending in a dot or a space";
    if (slash == std::string::npos) return std::string();
    start = slash + 1;
  }
}

}  // namespace vd
