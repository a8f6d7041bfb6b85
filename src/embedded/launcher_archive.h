#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "archive/file_index.h"
#include "archive/tag_file.h"
#include "os/files.h"

namespace vd {

// The embedded files of the running executable and the text files loaded from them (or from
// the paths an input file names), sorted by what they are for.
class LauncherArchive {
 public:
  LauncherArchive();
  ~LauncherArchive();
  LauncherArchive(const LauncherArchive&) = delete;
  LauncherArchive& operator=(const LauncherArchive&) = delete;

  // Reads the file index of `launcherFile` once per run; with `load`, then parses the embedded
  // text files from the same stream. A failed open leaves the archive unopened. The file stays
  // open for the run, and the running launcher's own file is opened as the file it started
  // from: what the run extracts is what it indexed, even if an update replaces the file.
  void open(const std::string& launcherFile, bool load);
  bool opened() const { return opened_; }
  // The launcher file the archive was opened from (empty before).
  const std::string& file() const { return file_; }
  // An unbuffered stream of its own on the opened file, for copying entries out; raises
  // "Cannot open launcher file." when there is none.
  os::UniqueFile openForCopying() const;

  int entryCount() const { return static_cast<int>(entries_.size()); }
  const FileIndexEntry* entryAt(int position) const;
  const FileIndexEntry* entryById(int32_t fileId) const;

  // The kind byte of the launcher's own file, found by one trailer search and kept with the
  // file's tail; -1 when the file cannot be opened or holds no kind. A file of fewer than 4
  // bytes raises "Unable to read launcher identification value.".
  int kind(const std::string& launcherFile);
  // Bytes after the identification value in the launcher's own file (0 until searched).
  int64_t tailSize() const { return tailSize_; }

  // What loading filled in (the embedded files or the files an input file names).
  std::vector<std::unique_ptr<TagFile>> loadedTagFiles;
  const TagFile* instructionsFile = nullptr;  // not owned: an entry's content or a loaded file
  const TagFile* launchScriptFile = nullptr;
  std::vector<const TagFile*> jvmFiles;
  bool jvmListSupplied = false;
  std::string jvmNotFoundMessage;
  std::string verifyClassPath;
  std::string verifyClassName;

 private:
  friend void loadEmbeddedTextFiles(LauncherArchive& archive, std::FILE* launcher);
  void readIndex(std::FILE* launcher, bool load);
  void logEntries() const;
  // Forgets the entries and everything loaded from their content.
  void discardEntries();

  std::vector<FileIndexEntry> entries_;
  std::string file_;
  os::UniqueFile stream_;  // the opened file, kept for the run
  bool opened_ = false;
  static constexpr int kUnknownKind = -2;
  int kind_ = kUnknownKind;
  int64_t tailSize_ = 0;
};

// The kind byte of a launcher file, or -1 when the file cannot be opened or is too short for
// it; a file of fewer than 4 bytes raises "Unable to read launcher identification value.".
// Searches the file every time: the running launcher asks its archive instead.
int launcherKind(const std::string& path);

}  // namespace vd
