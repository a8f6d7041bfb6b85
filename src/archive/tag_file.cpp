#include "archive/tag_file.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "archive/entry_name.h"
#include "archive/tag_text.h"
#include "core/exceptions.h"
#include "core/log.h"
#include "os/files.h"

namespace vd {
namespace {

const std::vector<std::string>& noValues() {
  static const std::vector<std::string> empty;
  return empty;
}

// Reads [start, start + length) of the stream (to its end when length is negative) in
// chunks, so that a region larger than the stream costs only the bytes that are there.
std::string readRegion(std::FILE* stream, int64_t start, int64_t length) {
  if (start < 0 || !os::seekFile(stream, start, SEEK_SET))
    throw LauncherException("Unable to read tag file.");
  constexpr size_t kChunk = 64 * 1024;
  std::string text;
  char buffer[kChunk];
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
  const char* digits = start + (*start == '+' || *start == '-');
  if (!std::isdigit(static_cast<unsigned char>(*digits))) return std::nullopt;
  long value = std::strtol(start, nullptr, 10);
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned long>(value)));
}

}  // namespace

TagFile::TagFile(const std::string& path) {
  os::UniqueFile file = os::openFile(path, "r");
  if (!file) throw LauncherException("Unable to load input file: " + path);
  parse(file.get(), path, 0, -1);
}

void TagFile::parse(std::FILE* stream, const std::string& sourceName, int64_t start,
                    int64_t length) {
  sourceName_ = sourceName;
  lineCounter_ = 0;
  std::string text = readRegion(stream, start, length);
  // Every tag takes a line: sizing the index for them all spares the rehashes, each of which
  // moves every name of a large file again.
  index_.reserve(index_.size() + static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) +
                 1);
  TagTextParser parser(*this, std::move(text));
  parser.run();
  loaded_ = true;
}

void TagFile::syntaxError(int line, const std::string& detail) const {
  std::string message = "Syntax error in " + escapedName(sourceName_) + " at line " +
                        std::to_string(line) + " ==> " + detail;
  writeLog(message, kLogError);
  throw TagSyntaxError(message, line, detail);
}

TagFile::Entry* TagFile::find(const std::string& name) {
  size_t position = index_.find(name, entries_);
  return position == TagIndex::kNone ? nullptr : &entries_[position];
}

const TagFile::Entry* TagFile::find(const std::string& name) const {
  return const_cast<TagFile*>(this)->find(name);
}

void TagFile::remove(const std::string& name) {
  size_t position = index_.erase(name, entries_);
  if (position == TagIndex::kNone) return;
  removed_[position] = true;
  valueLines_[position].clear();
  ++removedCount_;
  // Compacting once the removed outnumber the rest keeps the work linear and the memory bound.
  if (removedCount_ > index_.size()) compact();
}

void TagFile::compact() const {
  if (removedCount_ == 0) return;
  size_t kept = 0;
  index_.clear();
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (removed_[i]) continue;
    if (kept != i) {
      entries_[kept] = std::move(entries_[i]);
      valueLines_[kept] = std::move(valueLines_[i]);
    }
    index_.assign(entries_[kept].first, kept, entries_);
    ++kept;
  }
  entries_.resize(kept);
  valueLines_.resize(kept);
  removed_.assign(kept, false);
  removedCount_ = 0;
}

const std::vector<TagFile::Entry>& TagFile::entries() const {
  compact();
  return entries_;
}

void TagFile::append(const std::string& name, const std::string& value) {
  entries_.emplace_back(name, std::vector<std::string>{value});
  index_.assign(name, entries_.size() - 1, entries_);
  valueLines_.emplace_back();
  removed_.push_back(false);
}

void TagFile::redefine(const std::string& name, std::vector<std::string> values, ValueLines lines) {
  if (values.empty()) {
    remove(name);
    return;
  }
  entries_.emplace_back(name, std::move(values));
  size_t old = index_.assign(name, entries_.size() - 1, entries_);
  if (old != TagIndex::kNone) {
    removed_[old] = true;
    valueLines_[old].clear();
    ++removedCount_;
  }
  valueLines_.push_back(std::move(lines));
  removed_.push_back(false);
  if (removedCount_ > index_.size()) compact();
}

const std::vector<std::string>& TagFile::values(const std::string& name) const {
  const Entry* entry = find(name);
  return entry ? entry->second : noValues();
}

std::string TagFile::get(const std::string& name, int index) const {
  const std::vector<std::string>& list = values(name);
  if (index < 0 || index >= static_cast<int>(list.size())) return std::string();
  return list[static_cast<size_t>(index)];
}

int TagFile::count(const std::string& name) const { return static_cast<int>(values(name).size()); }

int TagFile::valueLine(const std::string& name, int index) const {
  size_t position = index_.find(name, entries_);
  if (position == TagIndex::kNone) return 0;
  return valueLines_[position].at(index);
}

int TagFile::ValueLines::at(int index) const {
  if (index == 0) return first;
  if (index < 0 || index > static_cast<int>(rest.size())) return 0;
  return rest[static_cast<size_t>(index) - 1];
}

void TagFile::set(const std::string& name, const std::string& value) {
  size_t position = index_.find(name, entries_);
  if (position != TagIndex::kNone) {
    entries_[position].second = {value};
    valueLines_[position].clear();
    return;
  }
  append(name, value);
}

void TagFile::add(const std::string& name, const std::string& value) {
  if (Entry* entry = find(name)) {
    entry->second.push_back(value);
    return;
  }
  append(name, value);
}

bool TagFile::getBoolean(const std::string& name, bool defaultValue) const {
  std::optional<int16_t> number = readShortNumber(get(name));
  return number ? *number != 0 : defaultValue;
}

void TagFile::setBoolean(const std::string& name, bool value) { set(name, value ? "1" : "0"); }

void TagFile::setJvmLocation(const std::string& home, const std::string& file, bool temporary) {
  set("JVM_HOME", home);
  set("JVM_FILE", file);
  setBoolean("JVM_TEMP", temporary);
}

void TagFile::write(const std::string& path) const {
  os::UniqueFile file = os::openFile(path, "w");
  if (!file) return;
  std::string text = formatTagText(entries());
  std::fwrite(text.data(), 1, text.size(), file.get());
}

}  // namespace vd
