/*
 * Collects files to delete as "NUL=<short path>" lines under the [Rename] header of WinInit.Ini.
 * write adds them to the file's text in place: it opens or creates the file, reads all of it,
 * inserts the lines with insertRenameLines, then rewrites from the start. Failures return a system
 * error code, and the pending lines stay for another call.
 */
#include "platform/wininit_rename_list.h"

#include <cstring>

#include "os/files.h"
#include "os/self_removal.h"
#include "os/text.h"
#include "platform/path_queries.h"

namespace vd {
namespace {

constexpr const char kHeader[] = "[Rename]";
// A failed call that left no code of its own still must not read as success.
constexpr uint32_t kGeneralFailure = 31;

std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

uint32_t lastFailure() {
  // An error code of 0 becomes kGeneralFailure, so a nonzero return always means failure.
  uint32_t code = os::lastErrorCode();
  return code != 0 ? code : kGeneralFailure;
}

os::UniqueFile openOrCreate(const std::string& path) {
  os::UniqueFile file = os::openFile(path, "r+b");
  // An existing file is opened for update; only when that fails is a new one created.
  if (!file) file = os::openFile(path, "w+b");
  return file;
}

bool readAll(std::FILE* file, std::string& text) {
  char buffer[4096];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  // End of file ends the loop just as an error does; ferror tells the two apart.
  return !std::ferror(file);
}

}  // namespace

WinInitRenameList::WinInitRenameList(std::string iniPath) : iniPath_(std::move(iniPath)) {}

void WinInitRenameList::addDeletion(const std::string& path) {
  lines_.push_back("NUL=" + shortPathName(path));
}

// The file only grows: the new text is the old one with lines inserted.
uint32_t WinInitRenameList::write() {
  if (lines_.empty()) return 0;
  os::UniqueFile file = openOrCreate(iniPath_);
  if (!file) return lastFailure();
  std::string text;
  // The whole text is read before anything is written, since the new text rewrites it from the
  // start.
  if (!readAll(file.get(), text)) return lastFailure();
  std::string updated = insertRenameLines(text, lines_);
  // On an update stream, a seek must come between reading and writing. Rewriting from offset 0 is
  // enough because the new text is never shorter than the old.
  if (!os::seekFile(file.get(), 0, SEEK_SET) ||
      std::fwrite(updated.data(), 1, updated.size(), file.get()) != updated.size() ||
      std::fflush(file.get()) != 0)
    return lastFailure();
  // Cleared only on success, so a failed write can be repeated with the same lines.
  lines_.clear();
  return 0;
}

std::string defaultWinInitPath() { return os::windowsDirectory() + "\\WinInit.Ini"; }

std::string insertRenameLines(const std::string& text, const std::vector<std::string>& lines) {
  const std::string added = joinedLines(lines);
  // Only the text before the first NUL byte is searched, but the offsets found are applied to the
  // whole text.
  const std::string searchable = text.substr(0, text.find('\0'));
  size_t header = searchable.find(kHeader);
  if (header == std::string::npos) {
    // A last line without its line end would swallow the header.
    bool needsLineEnd = !text.empty() && text.back() != '\n';
    // Example: "abc" with line NUL=X becomes "abc\n[Rename]\nNUL=X\n".
    return text + (needsLineEnd ? "\n" : "") + kHeader + "\n" + added;
  }
  size_t afterHeader = header + std::strlen(kHeader);
  size_t lineEnd = searchable.find('\n', afterHeader);
  if (lineEnd == std::string::npos)
    return text.substr(0, afterHeader) + "\n" + added + text.substr(afterHeader);
  // The new lines go directly after the header's line, before any entries already there.
  return text.substr(0, lineEnd + 1) + added + text.substr(lineEnd + 1);
}

}  // namespace vd
