/*
 * Filters what a recursive drive walk meets for the JVM scan. A file whose path ends with one of
 * the executable names, as whole components and ignoring case, goes to the sink, and a true answer
 * from the sink ends the walk. The walk skips the temporary directory, root directories whose name
 * starts with RECYCLE, and the system's pseudo directories.
 */
#include "jvm/drive_scan_visitor.h"

#include <cctype>
#include <string_view>

#include "os/files.h"

namespace vd {
namespace {

constexpr std::string_view kRecycleName = "RECYCLE";

bool equalIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string withSeparator(const std::string& dir) {
  // Exactly one trailing separator is kept, so "C:\Temp" and "C:\Temp\" both become "C:\Temp\"
  // before the comparison in skipDirectory.
  if (!dir.empty() && dir.back() == os::kPathSeparator) return dir;
  return dir + os::kPathSeparator;
}

}  // namespace

bool endsWithPathName(const std::string& path, const std::string& name) {
  if (path.size() < name.size()) return false;
  size_t start = path.size() - name.size();
  if (!equalIgnoringCase(std::string_view(path).substr(start), name)) return false;
  // The tail must be whole components: "bin\java.exe" matches "C:\jdk\bin\java.exe" but not
  // "C:\jdk\xbin\java.exe", where 'x' precedes it.
  return start == 0 || path[start - 1] == os::kPathSeparator;
}

DriveScanVisitor::DriveScanVisitor(const std::vector<std::string>& exeNames,
                                   CandidateFileSink& sink, const std::string& tempDir)
    : DirectoryWalker(true), exeNames_(exeNames), sink_(sink), tempDir_(withSeparator(tempDir)) {}

bool DriveScanVisitor::onFile(const std::string& path) {
  // The first name whose file the sink accepts stops the walk; if the sink refuses a file, later
  // names may still offer the same path.
  for (const std::string& name : exeNames_)
    if (endsWithPathName(path, name) && sink_.onCandidateFile(path)) return true;
  return false;
}

bool DriveScanVisitor::skipDirectory(const std::string& dir) {
  return equalIgnoringCase(dir, tempDir_) || isRecycleBin(dir) ||
         os::isSystemPseudoDirectory(dir);
}

// X:\RECYCLER\, X:\RECYCLED\ and any other root directory whose name starts that way.
bool DriveScanVisitor::isRecycleBin(const std::string& dir) const {
  // Example: "E:\Recycler\" has ':' at index 1, and its rest after index 3, "Recycler\", starts
  // with RECYCLE.
  if (dir.size() < kRecycleName.size() + 2 || dir[1] != ':') return false;
  std::string_view rest = std::string_view(dir).substr(3);
  return rest.size() >= kRecycleName.size() &&
         equalIgnoringCase(rest.substr(0, kRecycleName.size()), kRecycleName);
}

}  // namespace vd
