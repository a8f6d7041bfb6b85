/*
 * Keeps all tag text in the one string chars_, with records that refer to it by 32-bit offset and
 * length. A record holds its name and first value inline, plus an index into more_ for further
 * values, or the kSingle and kRemoved markers. Parsed text is adopted whole and definitions are
 * appended as records pointing into it; indexDefinitions then hands the new records to index_,
 * which reports the older records they replace, and those are marked removed. liveChars_ and
 * removedCount_ track what is still in use, and once the waste passes a threshold compact rebuilds
 * the text, records, lists and index, which renumbers every position.
 */
#include "archive/tag_file_store.h"

#include "core/exceptions.h"

namespace vd {
namespace {

// Unused characters below this are never worth a compaction.
constexpr size_t kCharSlack = 4096;

}  // namespace

size_t TagFileStore::find(std::string_view name) const { return index_.find(name, *this); }

int TagFileStore::count(size_t position) const {
  const Record& record = records_[position];
  // One value inline plus however many the further list holds: a tag with values a, b, c has a
  // list of 2 and a count of 3.
  return record.more == kSingle ? 1 : 1 + static_cast<int>(more_[record.more].size());
}

const TagFileStore::Value& TagFileStore::valueAt(size_t position, int index) const {
  const Record& record = records_[position];
  // Index 0 is the inline value; index i above 0 is entry i-1 of the record's list. There is no
  // range check here, so callers keep the index inside the count.
  return index == 0 ? record.first : more_[record.more][static_cast<size_t>(index) - 1];
}

std::span<char> TagFileStore::adoptText(std::string text) {
  checkRoom(text.size());
  size_t start = chars_.size();
  // The first text is moved in without a copy; later text is appended after it.
  if (chars_.empty())
    chars_ = std::move(text);
  else
    chars_ += text;
  return std::span<char>(chars_.data() + start, chars_.size() - start);
}

void TagFileStore::define(std::string_view name, std::span<const TagValueText> values) {
  Span nameSpan = spanOf(name);
  if (values.empty()) {
    // A removal: a record that is never live, kept for its name until it is indexed.
    Record& removal = appendRecord(nameSpan, Value());
    removal.more = kRemoved;
    ++removedCount_;
    return;
  }
  Record& record = appendRecord(nameSpan, {spanOf(values[0].text), values[0].line});
  // liveChars_ counts the name and every value of each live record.
  liveChars_ += nameSpan.length + record.first.text.length;
  for (const TagValueText& value : values.subspan(1))
    addMore(records_.back(), {spanOf(value.text), value.line});
}

TagFileStore::Span TagFileStore::spanOf(std::string_view text) const {
  // An empty view may point nowhere.
  if (text.empty()) return Span();
  // The offset of the view from the start of chars_, so the view has to lie inside chars_.
  return {static_cast<uint32_t>(text.data() - chars_.data()), static_cast<uint32_t>(text.size())};
}

void TagFileStore::indexDefinitions() {
  std::vector<TagIndex::Change> changes;
  // Only records appended since the last indexing are passed on.
  changes.reserve(records_.size() - indexedCount_);
  for (size_t position = indexedCount_; position < records_.size(); ++position)
    changes.push_back({static_cast<uint32_t>(position), records_[position].more == kRemoved});
  indexedCount_ = records_.size();
  std::vector<size_t> replaced;
  index_.apply(changes, *this, replaced);
  // Records that a newer definition of the same name replaced stop being live.
  for (size_t position : replaced) markRemoved(position);
  compactIfWasteful();
}

void TagFileStore::set(std::string_view name, std::string_view value) {
  size_t position = find(name);
  if (position == kNone) {
    appendTag(name, value);
    return;
  }
  Value first = storeValue(value, 0);
  Record& record = records_[position];
  // Subtracts the old values but keeps the name's length, since the name stays.
  liveChars_ -= liveChars(record) - record.name.length;
  // The list of further values stays, empty, for the next add.
  if (record.more != kSingle) more_[record.more].clear();
  record.first = first;
  liveChars_ += first.text.length;
  compactIfWasteful();
}

void TagFileStore::add(std::string_view name, std::string_view value) {
  size_t position = find(name);
  if (position == kNone) {
    appendTag(name, value);
    return;
  }
  addMore(records_[position], storeValue(value, 0));
}

void TagFileStore::appendTag(std::string_view name, std::string_view value) {
  Span nameSpan = store(name);
  Record& record = appendRecord(nameSpan, storeValue(value, 0));
  liveChars_ += nameSpan.length + record.first.text.length;
  // The new record is indexed at once, and indexedCount_ moves past it.
  index_.assign(name, records_.size() - 1, *this);
  indexedCount_ = records_.size();
}

void TagFileStore::reserve(size_t tags) {
  records_.reserve(records_.size() + tags);
  index_.reserve(index_.size() + tags);
}

// Spans hold 32-bit offsets.
void TagFileStore::checkRoom(size_t chars) const {
  // Checks chars first, so the subtraction UINT32_MAX / 2 - chars cannot wrap; the total text
  // stays below half the 32-bit range.
  if (chars > UINT32_MAX / 2 || chars_.size() > UINT32_MAX / 2 - chars)
    throw LauncherException("Tag file too large.");
}

TagFileStore::Span TagFileStore::store(std::string_view text) {
  checkRoom(text.size());
  Span span{static_cast<uint32_t>(chars_.size()), static_cast<uint32_t>(text.size())};
  chars_.append(text);
  return span;
}

TagFileStore::Record& TagFileStore::appendRecord(Span name, Value first) {
  // Positions are 32-bit in the index.
  if (records_.size() >= UINT32_MAX / 2) throw LauncherException("Tag file too large.");
  return records_.emplace_back(Record{name, first, kSingle});
}

void TagFileStore::addMore(Record& record, Value value) {
  if (record.more == kSingle) {
    // The first extra value opens a new list in more_ for this record.
    record.more = static_cast<uint32_t>(more_.size());
    more_.emplace_back();
  }
  more_[record.more].push_back(value);
  liveChars_ += value.text.length;
}

void TagFileStore::markRemoved(size_t position) {
  Record& record = records_[position];
  liveChars_ -= liveChars(record);
  // Swapping with an empty vector frees the list's memory; its slot in more_ stays unused until
  // compaction.
  if (record.more != kSingle) std::vector<Value>().swap(more_[record.more]);
  record.more = kRemoved;
  ++removedCount_;
}

size_t TagFileStore::liveChars(const Record& record) const {
  size_t chars = record.name.length + record.first.text.length;
  if (record.more != kSingle)
    for (const Value& value : more_[record.more]) chars += value.text.length;
  return chars;
}

void TagFileStore::compactIfWasteful() {
  // Compacts when removed records outnumber live ones, or when chars_ is larger than twice the
  // live text plus 4096: with 10000 live characters, above 24096.
  if (removedCount_ > records_.size() - removedCount_ ||
      chars_.size() > 2 * liveChars_ + kCharSlack)
    compact();
}

void TagFileStore::compact() {
  std::string chars;
  chars.reserve(liveChars_);
  auto keep = [&](Span span) {
    Span kept{static_cast<uint32_t>(chars.size()), span.length};
    chars.append(text(span));
    return kept;
  };
  std::vector<Record> records;
  records.reserve(records_.size() - removedCount_);
  std::vector<std::vector<Value>> more;
  for (const Record& record : records_) {
    if (record.more == kRemoved) continue;
    Record kept{keep(record.name), {keep(record.first.text), record.first.line}, kSingle};
    // A list left empty by set is dropped, and the kept record goes back to kSingle.
    if (record.more != kSingle && !more_[record.more].empty()) {
      std::vector<Value>& values = more_[record.more];
      for (Value& value : values) value.text = keep(value.text);
      kept.more = static_cast<uint32_t>(more.size());
      more.push_back(std::move(values));
    }
    records.push_back(kept);
  }
  chars_ = std::move(chars);
  records_ = std::move(records);
  more_ = std::move(more);
  removedCount_ = 0;
  indexedCount_ = records_.size();
  // Every position has changed, so the index is cleared and rebuilt from the kept records.
  index_.clear();
  index_.reserve(records_.size());
  for (size_t position = 0; position < records_.size(); ++position)
    index_.assign(name(position), position, *this);
}

}  // namespace vd
