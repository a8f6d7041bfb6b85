/*
 * Locates a launcher's side file by swapping the launcher's extension for a suffix, and reads a
 * text file as trimmed lines. The file's size is capped at kMaxExpandedLength.
 */
#include "launch/side_files.h"

#include <cstdio>

#include "core/text_scan.h"
#include "launch/launch_script_error.h"
#include "launch/token_expansion.h"
#include "os/files.h"

namespace vd {

std::string sideFilePath(const std::string& launcherPath, const std::string& suffix) {
  size_t dot = launcherPath.rfind('.');
  size_t separator = launcherPath.find_last_of("\\/");
  // "/opt/run.exe" with ".cp" gives "/opt/run.cp". A path with no separator keeps its dot, so
  // "run.exe" gives "run.exe.cp".
  if (dot != std::string::npos && separator != std::string::npos && separator < dot)
    return launcherPath.substr(0, dot) + suffix;
  return launcherPath + suffix;
}

std::optional<std::vector<std::string>> readTrimmedLines(const std::string& path) {
  os::UniqueFile file = os::openFile(path, "rb");
  if (!file) return std::nullopt;
  std::string content;
  char block[4096];
  for (size_t read; (read = std::fread(block, 1, sizeof block, file.get())) > 0;) {
    content.append(block, read);
    // The check comes after each block is appended, so reading stops at the first block that
    // passes the limit.
    if (content.size() > kMaxExpandedLength)
      raiseLaunchScriptError(path, "The file " + path + " is larger than " +
                                       std::to_string(kMaxExpandedLength) + " bytes.");
  }
  std::vector<std::string> lines;
  size_t begin = 0;
  // An empty file gives no lines rather than nothing. A final newline adds no empty line, but
  // blank lines in between are kept as empty strings.
  while (begin < content.size()) {
    size_t end = content.find('\n', begin);
    if (end == std::string::npos) end = content.size();
    lines.push_back(trimBlanks(content.substr(begin, end - begin)));
    begin = end + 1;
  }
  return lines;
}

}  // namespace vd
