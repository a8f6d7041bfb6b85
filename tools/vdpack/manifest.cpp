/*
 * Reads a build manifest. The tag file is parsed whole, then ManifestReader takes its tags in
 * order and fills a Manifest with OUT, KIND, STUB as written and one PackFile per FILES line.
 * Every error is raised again as a UsageError that starts with the manifest's path and the line it
 * concerns, through failAt and reportAt. Paths count from the manifest's directory.
 */
#include "manifest.h"

#include <functional>
#include <map>
#include <vector>

#include "archive/tag_file.h"
#include "core/exceptions.h"
#include "os/files.h"
#include "pack_fields.h"
#include "pack_paths.h"
#include "stub_locator.h"

namespace vd::pack {
namespace {

constexpr const char* kFileForm = "TYPE ID PATH [NAME] [compressed=COUNT:SIZE]";
const std::string kCompressedPrefix = "compressed=";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

[[noreturn]] void failAt(const std::string& path, int line, const std::string& detail) {
  // A line of 0 means the problem has no line, as when the manifest cannot be opened.
  std::string where = line > 0 ? path + ":" + std::to_string(line) : path;
  throw UsageError(where + ": " + detail);
}

// Runs `work`; whatever it raises is reported at `line` of the manifest.
void reportAt(const std::string& path, int line, const std::function<void()>& work) {
  // Either exception kind passes only its message on to the new UsageError.
  try {
    work();
  } catch (const UsageError& e) {
    failAt(path, line, e.message());
  } catch (const LauncherException& e) {
    failAt(path, line, e.message());
  }
}

// Opening only tests that the file can be read; the handle closes at once.
std::string requireFile(const std::string& path, const std::string& what) {
  if (os::isDirectory(path)) throw UsageError(what + " " + path + " is a directory");
  if (!os::openFile(path, "rb")) throw UsageError("cannot open " + what + " " + path);
  return path;
}

// The words of a FILES line, split at blanks; a word may be quoted as in the instruction
// language ("a ""b"" c"), so that a path may hold blanks.
std::vector<std::string> splitWords(const std::string& line) {
  std::vector<std::string> words;
  int position = 0;
  const int size = static_cast<int>(line.size());
  // readQuotedArgument moves `position` past the word; the loop ends once `position` leaves the
  // line.
  while (position >= 0 && position < size) {
    if (isBlank(line[static_cast<size_t>(position)])) {
      ++position;
      continue;
    }
    bool quoted = line[static_cast<size_t>(position)] == '"';
    // The opening quote is skipped here, and readQuotedArgument is told that the word is quoted.
    if (quoted) ++position;
    words.push_back(readQuotedArgument(line, position, quoted));
  }
  return words;
}

class ManifestReader {
 public:
  explicit ManifestReader(const std::string& path) : path_(path), directory_(directoryOf(path)) {}

  Manifest read() {
    TagFile tags;
    load(tags);
    manifest_.path = path_;
    // Tags are read in file order; the first error stops the whole read.
    for (const TagFile::Entry& entry : tags.entries()) readTag(tags, entry);
    return manifest_;
  }

 private:
  [[noreturn]] void fail(int line, const std::string& detail) const {
    failAt(path_, line, detail);
  }

  void atLine(int line, const std::function<void()>& work) const { reportAt(path_, line, work); }

  void load(TagFile& tags) const {
    os::UniqueFile file = os::openFile(path_, "r");
    if (!file) fail(0, "cannot open the manifest");
    try {
      tags.parse(file.get(), path_, 0, -1);
    } catch (const TagSyntaxError& e) {
      // A syntax error knows its own line; any other failure is placed at the line the tag file
      // had reached.
      fail(e.line(), e.detail());
    } catch (const LauncherException& e) {
      fail(tags.lineCounter(), e.message());
    }
  }

  void readTag(const TagFile& tags, const TagFile::Entry& entry) {
    const std::string& name = entry.first;
    const int line = tags.valueLine(name);
    if (name == "FILES") {
      // Each FILES value is one file line and is reported at its own line number.
      for (size_t i = 0; i < entry.second.size(); ++i)
        readFileLine(entry.second[i], tags.valueLine(name, static_cast<int>(i)));
      return;
    }
    if (name != "STUB" && name != "KIND" && name != "OUT")
      fail(line, "unknown tag " + name + " (a manifest has STUB, KIND, OUT and FILES)");
    // The error names the second value's line, where the extra value starts.
    if (entry.second.size() > 1) fail(tags.valueLine(name, 1), name + " takes one value");
    const std::string& value = entry.second.front();
    // Runs inside atLine so that a bad OUT or KIND is reported at the tag's line.
    atLine(line, [&] {
      if (name == "STUB") {
        manifest_.stub = value;
        manifest_.stubLine = line;
      }
      if (name == "OUT") manifest_.plan.out = relativeTo(directory_, value);
      if (name == "KIND") manifest_.plan.kind = parseKind(value, "KIND");
    });
  }

  void readFileLine(const std::string& value, int line) {
    PackFile file;
    // Parsing runs inside atLine so its UsageError gains the line; the checks below then compare
    // the parsed id and name with earlier lines.
    atLine(line, [&] { file = parseFileWords(splitWords(value)); });
    noteUnique(idLines_, file.fileId, line, "the file id " + std::to_string(file.fileId));
    noteUnique(nameLines_, file.name, line, "the entry name " + file.name);
    manifest_.plan.files.push_back(file);
  }

  PackFile parseFileWords(const std::vector<std::string>& words) const {
    // TYPE, ID and PATH are required; with PATH lib/a.jar and nothing after it, the entry is named
    // a.jar.
    if (words.size() < 3) throw UsageError("a file line wants " + std::string(kFileForm));
    PackFile file;
    file.type = parseFileType(words[0]);
    file.fileId = parseFileId(words[1]);
    file.path = requireFile(relativeTo(directory_, words[2]), "the file");
    file.name = baseName(words[2]);
    size_t next = 3;
    // A fourth word is NAME unless it starts with compressed=, so NAME may be left out before that
    // option.
    if (next < words.size() && words[next].rfind(kCompressedPrefix, 0) != 0)
      file.name = words[next++];
    if (next < words.size() && words[next].rfind(kCompressedPrefix, 0) == 0)
      parseCompressedSize(words[next++].substr(kCompressedPrefix.size()), file);
    // Any word left after NAME and the option is an error.
    if (next < words.size())
      throw UsageError("unexpected \"" + words[next] + "\" (a file line is " + kFileForm + ")");
    std::string problem = entryNameProblem(file.name);
    if (!problem.empty()) throw UsageError("the entry name \"" + file.name + "\" " + problem);
    return file;
  }

  template <typename Key>
  void noteUnique(std::map<Key, int>& seen, const Key& key, int line, const std::string& what) {
    // emplace keeps the first line for a key, so a repeat reports where the key first appeared.
    auto [it, added] = seen.emplace(key, line);
    if (!added) fail(line, what + " is used again (first on line " + std::to_string(it->second) + ")");
  }

  std::string path_;
  std::string directory_;
  Manifest manifest_;
  std::map<int32_t, int> idLines_;
  std::map<std::string, int> nameLines_;
};

}  // namespace

Manifest readManifest(const std::string& path) { return ManifestReader(path).read(); }

std::string resolveManifestStub(const Manifest& manifest) {
  std::string stub;
  // A manifest without STUB has stubLine 0, so its errors carry only the path.
  reportAt(manifest.path, manifest.stubLine, [&] {
    stub = requireFile(resolveStub(manifest.stub, directoryOf(manifest.path)), "the stub");
  });
  return stub;
}

}  // namespace vd::pack
