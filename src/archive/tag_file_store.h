#pragma once
// The storage behind TagFile: every name and value in one character buffer, a small fixed
// record per tag with its first value inline, and the name index.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/tag_index.h"

namespace vd {

// A value as the parser read it, with its line (from 1).
struct TagValueText {
  std::string_view text;
  int line = 0;
};

// Tags in definition order. A tag defined again (or removed) leaves its old record behind,
// marked removed, and the buffer keeps the old text, until a compaction: that keeps reading a file
// of many tags linear in its length, and a tag of one value costs no allocation of its own.
class TagFileStore : private TagNames {
 public:
  static constexpr size_t kNone = TagIndex::kNone;

  // The position of the live tag of that name, or kNone.
  size_t find(std::string_view name) const;
  // Takes a file's text into the store's characters and returns where it now lies: a parser
  // reads the names and values in place there (rewriting a quoted one over its own line, as it
  // only gets shorter) and hands them to define() as views into it, so that no name or value
  // is copied.
  std::span<char> adoptText(std::string text);
  // The parser's definition of a tag, whose name and values lie in the adopted text: it
  // replaces the tag of that name and moves to the end; without values the tag is gone. It
  // takes effect, in the order of definition, at the next indexDefinitions(), which must come
  // before any other call: a file's tags are indexed in one batch (TagIndex::apply).
  void define(std::string_view name, std::span<const TagValueText> values);
  void indexDefinitions();
  // Names and values passed in must not lie in this store's own characters.
  // The tag gets exactly this value; a new tag goes to the end, an existing one stays.
  void set(std::string_view name, std::string_view value);
  // Appends the value to the tag, or makes a new tag of it at the end.
  void add(std::string_view name, std::string_view value);
  // Room for `tags` more tags.
  void reserve(size_t tags);

  // Positions run from 0 to recordCount(); the removed ones among them are skipped by callers.
  size_t recordCount() const { return records_.size(); }
  bool isLive(size_t position) const { return records_[position].more != kRemoved; }
  std::string_view name(size_t position) const { return text(records_[position].name); }
  int count(size_t position) const;
  // The index-th value of a live tag, which must exist.
  std::string_view value(size_t position, int index) const {
    return text(valueAt(position, index).text);
  }
  // The line of the index-th value, 0 when it did not come from a parse.
  int line(size_t position, int index) const { return valueAt(position, index).line; }

 private:
  // Where a name or a value lies in chars_.
  struct Span {
    uint32_t offset = 0;
    uint32_t length = 0;
  };
  struct Value {
    Span text;
    int32_t line = 0;
  };
  static constexpr uint32_t kSingle = UINT32_MAX;       // `more` of a tag of one value
  static constexpr uint32_t kRemoved = UINT32_MAX - 1;  // `more` of a removed record
  // 24 bytes; the values after the first are in more_[more].
  struct Record {
    Span name;
    Value first;
    uint32_t more = kSingle;
  };

  std::string_view nameAt(size_t position) const override { return name(position); }
  std::string_view text(Span span) const { return {chars_.data() + span.offset, span.length}; }
  const Value& valueAt(size_t position, int index) const;
  Span store(std::string_view text);
  // Where a view into chars_ lies.
  Span spanOf(std::string_view text) const;
  Record& appendRecord(Span name, Value first);
  Value storeValue(std::string_view text, int line) { return {store(text), line}; }
  void checkRoom(size_t chars) const;
  // Appends a record for a new name and indexes it.
  void appendTag(std::string_view name, std::string_view value);
  void addMore(Record& record, Value value);
  void markRemoved(size_t position);
  size_t liveChars(const Record& record) const;
  // Drops removed records and unused characters once they outweigh the live ones, so that the
  // work stays linear and the memory bound.
  void compactIfWasteful();
  void compact();

  std::string chars_;
  std::vector<Record> records_;
  std::vector<std::vector<Value>> more_;
  TagIndex index_;
  size_t indexedCount_ = 0;  // records before this position are in the index
  size_t removedCount_ = 0;
  size_t liveChars_ = 0;
};

}  // namespace vd
