// Wildcard matching of directory names, and the home of an executable: path hints compare
// names the way the system does (ignoring case on Windows).
#include "jvm/path_hint.h"
#include "jvm/version_order.h"
#include "os/path_forms.h"

namespace vd {
namespace {

char foldCase(char c) {
  if (os::kNamesIgnoreCase && c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c;
}

bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (foldCase(a[i]) != foldCase(b[i])) return false;
  return true;
}

// The component of `path` that ends at `end` (exclusive), and where it starts.
size_t componentStart(const std::string& path, size_t end) {
  size_t start = end;
  while (start > 0 && !os::isPathSeparator(path[start - 1])) --start;
  return start;
}

}  // namespace

bool matchesWildcard(const std::string& name, const std::string& pattern) {
  size_t n = 0, p = 0;
  size_t star = std::string::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && foldCase(pattern[p]) == foldCase(name[n])) {
      ++p;
      ++n;
    } else if (star != std::string::npos) {
      // The last star takes one more character and the rest is tried again.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> matchingDirectories(const std::string& parent,
                                             const std::string& pattern) {
  std::vector<std::string> names;
  os::DirectoryListing listing(parent);
  os::DirectoryEntry entry;
  while (listing.isOpen() && listing.next(entry) == os::DirectoryListing::Step::kEntry) {
    if (entry.name == "." || entry.name == ".." || !matchesWildcard(entry.name, pattern)) continue;
    // A link to a directory counts: installations are often reached through one.
    if (entry.directory || os::isDirectory(parent + entry.name)) names.push_back(entry.name);
  }
  sortNewestFirst(names);
  for (std::string& name : names) name = parent + name;
  return names;
}

std::optional<std::string> homeOfExecutable(const std::string& path,
                                            const std::string& executable) {
  if (executable.empty()) return std::nullopt;
  size_t pathEnd = path.size();
  size_t exeEnd = executable.size();
  while (exeEnd > 0) {
    size_t exeStart = componentStart(executable, exeEnd);
    size_t pathStart = componentStart(path, pathEnd);
    if (pathStart == 0 || !sameName(path.substr(pathStart, pathEnd - pathStart),
                                    executable.substr(exeStart, exeEnd - exeStart)))
      return std::nullopt;
    pathEnd = pathStart - 1;  // the separator before the component
    exeEnd = exeStart == 0 ? 0 : exeStart - 1;
  }
  // An executable right below the root has the root as its home.
  if (pathEnd == 0) return std::string(1, path[0]);
  return path.substr(0, pathEnd);
}

}  // namespace vd
