/*
 * Parses a launcher text file into a TagFileStore and answers lookups by tag name; TagTextParser,
 * a friend, reports each tag through define and each error through syntaxError. Lookups go to the
 * store each time, except values() and entries(), which build string lists on demand and keep them
 * in mutable members. set, add and define each call changed first, which drops the cached list for
 * that name and marks the entry list stale. A parse reads its region whole, reserves records,
 * hands the text to the store, runs the parser and then indexes the new records, also after a
 * failed parse.
 */
#include "archive/tag_file.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <span>

#include "archive/entry_name.h"
#include "archive/tag_text.h"
#include "core/exceptions.h"
#include "core/log.h"
#include "os/files.h"

namespace vd {
namespace {

// A function-local static, so values() can return a reference even for a missing tag.
const std::vector<std::string>& noValues() {
  static const std::vector<std::string> empty;
  return empty;
}

// Reads [start, start + length) of the stream (to its end when length is negative): in one
// read sized from the file where its size is known, then in chunks, so that a region larger
// than the stream costs only the bytes that are there.
std::string readRegion(std::FILE* stream, int64_t start, int64_t length) {
  if (start < 0 || !os::seekFile(stream, start, SEEK_SET))
    throw LauncherException("Unable to read tag file.");
  // The bytes after start, 0 when start lies past the end, capped by length: in a 1000-byte file,
  // start 200 and length 500 give 500, length -1 gives 800.
  int64_t expected = std::max<int64_t>(os::fileSize(stream) - start, 0);
  if (length >= 0) expected = std::min(expected, length);
  std::string text(static_cast<size_t>(expected), '\0');
  // Fewer bytes than the size in a stream that converts line ends.
  text.resize(std::fread(text.data(), 1, text.size(), stream));
  // A short first read means the stream has ended, so there is nothing more to fetch.
  if (text.size() < static_cast<size_t>(expected)) return text;
  constexpr size_t kChunk = 64 * 1024;
  char buffer[kChunk];
  // After a full first read, reading goes on in 64 KiB pieces until length is reached (or, for a
  // negative length, to the end), stopping at the first short read.
  while (length < 0 || static_cast<int64_t>(text.size()) < length) {
    size_t wanted = kChunk;
    if (length >= 0) wanted = std::min<int64_t>(wanted, length - static_cast<int64_t>(text.size()));
    size_t got = std::fread(buffer, 1, wanted, stream);
    text.append(buffer, got);
    if (got < wanted) break;
  }
  return text;
}

// The C format "%hd": leading white space, an optional sign and digits, the rest ignored; the
// number is read as a long and then narrowed to 16 bits, as the C library does.
std::optional<int16_t> readShortNumber(const std::string& text) {
  const char* start = text.c_str();
  while (std::isspace(static_cast<unsigned char>(*start))) ++start;
  // Skips at most one sign; what follows must be a digit.
  const char* digits = start + (*start == '+' || *start == '-');
  // With no digit there is no number, and getBoolean falls back to its default: "yes" reads as the
  // default, not as true.
  if (!std::isdigit(static_cast<unsigned char>(*digits))) return std::nullopt;
  long value = std::strtol(start, nullptr, 10);
  // Narrowing keeps the low 16 bits: "65536" reads as 0 (false) and "65537" as 1 (true).
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long>(value)));
}

}  // namespace

TagFile::TagFile(const std::string& path) {
  os::UniqueFile file = os::openFile(path, "r");
  if (!file) throw LauncherException("Unable to load input file: " + path);
  parse(file.get(), path, 0, -1);
}

// The cache members start empty and stale, so the copy builds its own lists on first use.
TagFile::TagFile(const TagFile& other)
    : store_(other.store_),
      loaded_(other.loaded_),
      lineCounter_(other.lineCounter_),
      sourceName_(other.sourceName_) {}

TagFile::TagFile(TagFile&& other) noexcept = default;

// Copies into a temporary, then move-assigns it, which leaves this object's cached lists behind.
TagFile& TagFile::operator=(const TagFile& other) { return *this = TagFile(other); }

TagFile& TagFile::operator=(TagFile&& other) noexcept = default;

TagFile::~TagFile() = default;

void TagFile::parse(std::FILE* stream, const std::string& sourceName, int64_t start,
                    int64_t length) {
  sourceName_ = sourceName;
  lineCounter_ = 0;
  std::string text = readRegion(stream, start, length);
  // Every tag takes a line: sized for them all, the store takes the file without growing,
  // however many tags it holds.
  store_.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  TagTextParser parser(*this, store_.adoptText(std::move(text)));
  try {
    parser.run();
  } catch (...) {
    // The tags read before the error stay readable.
    store_.indexDefinitions();
    throw;
  }
  store_.indexDefinitions();
  // loaded_ is set only when the parse finished without an error.
  loaded_ = true;
}

void TagFile::syntaxError(int line, const std::string& detail) const {
  std::string message = "Syntax error in " + escapedName(sourceName_) + " at line " +
                        std::to_string(line) + " ==> " + detail;
  writeLog(message, kLogError);
  // Logged before it is thrown, so the error is recorded even if a caller handles it.
  throw TagSyntaxError(message, line, detail);
}

void TagFile::changed(std::string_view name) {
  entryListCurrent_ = false;
  // Only this name's list is dropped; the entry list is marked stale as a whole.
  if (auto known = valueLists_.find(name); known != valueLists_.end()) valueLists_.erase(known);
}

void TagFile::define(std::string_view name, std::span<const TagValueText> values) {
  changed(name);
  store_.define(name, values);
}

const std::vector<TagFile::Entry>& TagFile::entries() const {
  if (entryListCurrent_) return entryList_;
  entryList_.clear();
  // Rebuilt in store position order, skipping records that are not live, which gives file order.
  for (size_t position = 0; position < store_.recordCount(); ++position) {
    if (!store_.isLive(position)) continue;
    Entry& entry =
        entryList_.emplace_back(std::string(store_.name(position)), std::vector<std::string>());
    int count = store_.count(position);
    entry.second.reserve(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index)
      entry.second.emplace_back(store_.value(position, index));
  }
  entryListCurrent_ = true;
  return entryList_;
}

const std::vector<std::string>& TagFile::values(const std::string& name) const {
  // std::map nodes do not move, so a reference handed out stays valid while other names are added.
  if (auto known = valueLists_.find(name); known != valueLists_.end()) return known->second;
  size_t position = store_.find(name);
  // A missing tag is not cached; it is looked up again on each call.
  if (position == TagFileStore::kNone) return noValues();
  std::vector<std::string>& list = valueLists_[name];
  int count = store_.count(position);
  list.reserve(static_cast<size_t>(count));
  for (int index = 0; index < count; ++index) list.emplace_back(store_.value(position, index));
  return list;
}

std::string TagFile::get(const std::string& name, int index) const {
  size_t position = store_.find(name);
  // A missing tag or an index outside 0..count-1 gives the empty string.
  if (position == TagFileStore::kNone || index < 0 || index >= store_.count(position))
    return std::string();
  return std::string(store_.value(position, index));
}

int TagFile::count(const std::string& name) const {
  size_t position = store_.find(name);
  return position == TagFileStore::kNone ? 0 : store_.count(position);
}

int TagFile::valueLine(const std::string& name, int index) const {
  size_t position = store_.find(name);
  if (position == TagFileStore::kNone || index < 0 || index >= store_.count(position)) return 0;
  return store_.line(position, index);
}

void TagFile::set(const std::string& name, const std::string& value) {
  changed(name);
  store_.set(name, value);
}

void TagFile::add(const std::string& name, const std::string& value) {
  changed(name);
  store_.add(name, value);
}

bool TagFile::getBoolean(const std::string& name, bool defaultValue) const {
  std::optional<int16_t> number = readShortNumber(get(name));
  // A missing tag reads as "", which has no digit, so the default applies.
  return number ? *number != 0 : defaultValue;
}

void TagFile::setBoolean(const std::string& name, bool value) { set(name, value ? "1" : "0"); }

void TagFile::setJvmLocation(const std::string& home, const std::string& file, bool temporary) {
  set("JVM_HOME", home);
  set("JVM_FILE", file);
  // JVM_TEMP is stored as "1" or "0".
  setBoolean("JVM_TEMP", temporary);
}

void TagFile::write(const std::string& path) const {
  os::UniqueFile file = os::openFile(path, "w");
  // Nothing is written and nothing is raised when the file cannot be opened.
  if (!file) return;
  std::string text = formatTagText(entries());
  std::fwrite(text.data(), 1, text.size(), file.get());
}

}  // namespace vd
