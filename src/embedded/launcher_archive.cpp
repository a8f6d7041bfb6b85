/*
 * Opens the launcher file, reads its file index and, on request, loads the embedded text files
 * from the same stream. open is the entry point: it picks the stream, then runs readIndex, which
 * takes the tail size from kind, reads the index and logs each entry. The stream is then kept for
 * openForCopying. A LauncherException during reading drops the entries and everything loaded from
 * them before it propagates.
 */
#include "embedded/launcher_archive.h"

#include <algorithm>

#include "archive/archive_reader.h"
#include "archive/file_index_reader.h"
#include "archive/trailer.h"
#include "core/exceptions.h"
#include "core/log.h"
#include "embedded/embedded_files.h"
#include "os/files.h"
#include "os/own_executable.h"
#include "os/process.h"

namespace vd {
namespace {

std::string describeEntry(const FileIndexEntry& entry) {
  return "file type: " + std::to_string(entry.type) +
         "\n  file id: " + std::to_string(entry.fileId) +
         "\n  length: " + std::to_string(entry.length) +
         "\n  offset: " + std::to_string(entry.offset) + "\n  file name: " + entry.name;
}

}  // namespace

LauncherArchive::LauncherArchive() = default;
LauncherArchive::~LauncherArchive() = default;

void LauncherArchive::open(const std::string& launcherFile, bool load) {
  // A second open, even for another file, keeps the first file's index.
  if (opened_) return;
  file_ = launcherFile;
  stream_ = launcherFile == os::moduleFileName() ? os::openOwnExecutable()
                                                 : os::openFile(launcherFile, "rb");
  if (!stream_) throw LauncherException("Cannot open launcher file.");
  try {
    readIndex(stream_.get(), load);
  } catch (const LauncherException&) {
    discardEntries();
    stream_.reset();
    throw;
  } catch (...) {
    // Anything else ends the work quietly with what was read so far.
  }
  opened_ = true;
}

os::UniqueFile LauncherArchive::openForCopying() const {
  os::UniqueFile copy;
  // Reopening the kept stream comes first, so the copy reads the same file the index was read
  // from; opening by name is used only when that fails.
  if (stream_) copy = os::reopenUnbuffered(stream_.get());
  if (!copy && !file_.empty()) {
    copy = os::openFile(file_, "rb");
    // Unbuffered like the reopened stream, so chunk copies bypass stdio's buffer.
    if (copy) std::setvbuf(copy.get(), nullptr, _IONBF, 0);
  }
  if (!copy) throw LauncherException("Cannot open launcher file.");
  return copy;
}

void LauncherArchive::readIndex(std::FILE* launcher, bool load) {
  // A file too short for the trailer search has no tail.
  int64_t tail = 0;
  try {
    // kind fills tailSize_ as a side effect; when it raises on a file of fewer than 4 bytes, tail
    // stays 0.
    kind(file_);
    tail = tailSize_;
  } catch (const LauncherException&) {
  }
  entries_ = readFileIndex(launcher, streamSize(launcher), tail);
  logEntries();
  if (load) loadEmbeddedTextFiles(*this, launcher);
}

void LauncherArchive::logEntries() const {
  for (const FileIndexEntry& entry : entries_) writeLog(describeEntry(entry));
}

void LauncherArchive::discardEntries() {
  for (const FileIndexEntry& entry : entries_) {
    const TagFile* content = entry.content.get();
    if (!content) continue;
    if (instructionsFile == content) instructionsFile = nullptr;
    if (launchScriptFile == content) launchScriptFile = nullptr;
    // Pointers to content about to be destroyed are removed from every list; files loaded from
    // paths keep their places.
    std::erase(jvmFiles, content);
  }
  entries_.clear();
}

const FileIndexEntry* LauncherArchive::entryAt(int position) const {
  // Valid positions run from 0 to entryCount() - 1; anything else gives null.
  if (position < 0 || position >= entryCount()) return nullptr;
  return &entries_[static_cast<size_t>(position)];
}

const FileIndexEntry* LauncherArchive::entryById(int32_t fileId) const {
  // If ids repeat, the first entry with a matching id is returned.
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const FileIndexEntry& entry) { return entry.fileId == fileId; });
  return it == entries_.end() ? nullptr : &*it;
}

}  // namespace vd
