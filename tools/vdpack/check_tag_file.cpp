/*
 * Loads a tag file for checking the way the launcher reads it. It first measures any UTF-8 byte
 * order mark and warns about it. It then opens the file again in binary and hands the stream to
 * TagFile::parse, starting just past the mark. Parser errors become report failures located at the
 * file and line.
 */
#include "check_tag_file.h"

#include "core/exceptions.h"
#include "os/files.h"

namespace vd::pack {

int64_t byteOrderMarkSize(const std::string& path) {
  os::UniqueFile file = os::openFile(path, "rb");
  if (!file) return 0;
  char head[3] = {};
  // A file shorter than 3 bytes cannot carry the mark.
  if (std::fread(head, 1, sizeof head, file.get()) != sizeof head) return 0;
  return std::string(head, sizeof head) == "\xEF\xBB\xBF" ? 3 : 0;
}

LoadedTagFile loadTagFile(const PackFile& file, CheckReport& report) {
  LoadedTagFile loaded;
  loaded.file = &file;
  loaded.tags = std::make_unique<TagFile>();
  const int64_t start = byteOrderMarkSize(file.path);
  if (start > 0)
    report.warn(file.path, 1,
                "starts with a UTF-8 byte order mark: vdpack leaves it out (the launcher's text "
                "files are 8-bit text in the system's code page)");
  // Read in binary like the launcher's own archive, so that the lines count alike everywhere.
  os::UniqueFile stream = os::openFile(file.path, "rb");
  if (!stream) throw LauncherException("cannot open " + file.path);
  try {
    loaded.tags->parse(stream.get(), file.path, start, -1);
  } catch (const TagSyntaxError& e) {
    report.fail(file.path, e.line(), e.detail());
  } catch (const LauncherException& e) {
    // A non-syntax launcher error carries no line, so the parser's current line count gives the
    // location.
    report.fail(file.path, loaded.tags->lineCounter(), e.message());
  }
  // Reached only when parsing succeeds, because fail never returns.
  return loaded;
}

}  // namespace vd::pack
