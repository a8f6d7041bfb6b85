/*
 * Builds the bytes of a PE resource section from resources given in any order. sortResources
 * groups them into a three-level tree of maps (type, name, language) kept in LoaderOrder, and
 * rejects duplicate triples and names that match only when case is ignored. SectionWriter::layOut
 * then sizes every region and allocates the buffer. write() walks the tree depth-first, with one
 * cursor per region: the root table at offset 0, then all name tables, all language tables, the
 * data entries, the strings and the 8-byte aligned data. Table entries hold section-relative
 * offsets, while data entries hold RVAs (sectionRva plus offset).
 */
#include "pe_resource_section.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "pe_image.h"

namespace vd::pack {
namespace {

// Each resource's data starts at a multiple of 8 bytes from the section's start.
constexpr size_t kDataAlignment = 8;
constexpr size_t kMaxEntries = 0xFFFF;  // each of a table's two counts is 16 bits
// Keeping the section below 2^31 leaves bit 31 of every offset free, so kResourceHighBit can be
// ORed into the 32-bit fields without clashing with an offset.
constexpr size_t kMaxSectionSize = 0x7FFFFFFF;

// Only ASCII a-z are folded; every other code unit, accented letters included, compares as its raw
// value.
char16_t upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

// The loader's order: names first, compared case-insensitively code unit by code unit (a
// shorter name before a longer one it begins), then numbers ascending.
struct LoaderOrder {
  bool operator()(const ResourceId& a, const ResourceId& b) const {
    // An empty `text` means the id is a number, so any named id sorts before every numbered one.
    if (a.text.empty() != b.text.empty()) return !a.text.empty();
    if (a.text.empty()) return a.number < b.number;
    // Example: "abc" against "ABD" compares C with D, so "abc" comes first, and "Ab" comes before
    // "abc" because it is a prefix.
    return std::lexicographical_compare(a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
                                        [](char16_t x, char16_t y) { return upper(x) < upper(y); });
  }
};

using LanguageTable = std::map<uint16_t, const Resource*>;
using NameTable = std::map<ResourceId, LanguageTable, LoaderOrder>;
using TypeTable = std::map<ResourceId, NameTable, LoaderOrder>;

size_t alignUp(size_t value, size_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

std::string describe(const ResourceId& id) {
  if (id.text.empty()) return std::to_string(id.number);
  std::string text;
  for (char16_t c : id.text) text += c < 0x80 ? static_cast<char>(c) : '?';
  return "\"" + text + "\"";
}

// The entry of `table` for `id`, refusing a name that equals another but for case.
template <typename Table>
typename Table::mapped_type& entryFor(Table& table, const ResourceId& id, const std::string& what) {
  // Because LoaderOrder ignores case, "Icon" and "ICON" land on one key. A key found with
  // different stored text is therefore a case clash, while identical text returns the existing
  // entry so that resources can share it.
  auto [at, added] = table.try_emplace(id);
  if (!added && at->first.text != id.text)
    failPe(what, "has resource names " + describe(at->first) + " and " + describe(id) +
                     " that differ only in case");
  return at->second;
}

TypeTable sortResources(const std::vector<Resource>& resources, const std::string& what) {
  TypeTable types;
  for (const Resource& resource : resources) {
    // The type lookup and the name lookup each apply the case-clash check.
    LanguageTable& languages = entryFor(entryFor(types, resource.type, what), resource.name, what);
    // The tree stores pointers into `resources`, which must outlive it; buildResourceSection uses
    // both within one call.
    if (!languages.emplace(resource.language, &resource).second)
      failPe(what, "has two resources of type " + describe(resource.type) + ", name " +
                       describe(resource.name) + " and language " +
                       std::to_string(resource.language));
  }
  return types;
}

// Writes the section in one pass over the sorted tree, each kind of record at its own cursor:
// the root table, the name tables, the language tables, then the data entries, the strings and
// the data.
class SectionWriter {
 public:
  // Keeps references to `types` and `what`, so both must outlive the writer.
  SectionWriter(const TypeTable& types, uint32_t sectionRva, const std::string& what)
      : types_(types), sectionRva_(sectionRva), what_(what) {}

  // layOut must run first: it allocates bytes_ and sets every cursor that the write steps advance.
  std::vector<uint8_t> write() {
    layOut();
    // The name tables follow the root table, one after another in root order.
    size_t nameTable = tableSize(types_.size());
    writeTable(0, types_, [&](size_t, const NameTable& names) {
      const size_t at = nameTable;
      nameTable += tableSize(names.size());
      writeNameTable(at, names);
      return at;
    });
    return std::move(bytes_);
  }

 private:
  // Example: a table with 3 entries takes 16 + 3 * 8 = 40 bytes.
  static size_t tableSize(size_t entries) {
    return kResourceTableHeaderSize + entries * kResourceEntrySize;
  }

  // Sizes every region and places the cursors at their starts.
  void layOut() {
    // Counts the root table, one name table per type and one language table per (type, name).
    // Example: one type with two names, one language each, gives 24 + 32 + 24 + 24 = 104 bytes of
    // tables, then 32 bytes of data entries, so the strings start at 136.
    size_t tables = tableSize(types_.size());
    size_t leaves = 0;
    size_t strings = 0;
    for (const auto& [type, names] : types_) {
      tables += tableSize(names.size());
      strings += stringSize(type);
      for (const auto& [name, languages] : names) {
        tables += tableSize(languages.size());
        strings += stringSize(name);
        leaves += languages.size();
      }
    }
    dataEntryCursor_ = tables;
    stringCursor_ = dataEntryCursor_ + leaves * kResourceDataEntrySize;
    // Example: with strings ending at 150, the data starts at 152.
    dataCursor_ = alignUp(stringCursor_ + strings, kDataAlignment);
    size_t size = dataCursor_;
    // Repeats the alignment that writeData applies, in the same order, so `size` equals the final
    // dataCursor_ exactly.
    for (const auto& [type, names] : types_)
      for (const auto& [name, languages] : names)
        for (const auto& [language, resource] : languages)
          size = alignUp(size, kDataAlignment) + resource->data.size();
    if (size > kMaxSectionSize) failPe(what_, "would get a resource section over 2 GiB");
    // Zero-filling leaves the header fields that are never written (characteristics, time stamp,
    // versions) and all padding at zero.
    bytes_.assign(size, 0);
    // The language tables start after the root table and every name table, matching where write()
    // places the name tables.
    languageTableCursor_ = tableSize(types_.size());
    for (const auto& [type, names] : types_) languageTableCursor_ += tableSize(names.size());
  }

  // A name is stored as a 2-byte count followed by its UTF-16 code units, with no terminator. For
  // example, "ICON" takes 10 bytes. Numbered ids take no space.
  static size_t stringSize(const ResourceId& id) {
    return id.text.empty() ? 0 : 2 + 2 * id.text.size();
  }

  // Writes a table header and its entries: names first (the map's order), then numbers.
  // `child(index, value)` writes what entry `index` points at and returns its offset.
  template <typename Table, typename Child>
  void writeTable(size_t at, const Table& table, Child child) {
    // LoaderOrder places every named id before any numbered one, so the first `named` entries in
    // map order are exactly the named ones.
    size_t named = 0;
    for (const auto& entry : table) named += entry.first.text.empty() ? 0 : 1;
    if (named > kMaxEntries || table.size() - named > kMaxEntries)
      failPe(what_, "has more than 65535 resources in one table");
    // The header's named-entry count is at offset 12 and its id-entry count at offset 14.
    writeU16(bytes_, at + 12, static_cast<uint16_t>(named));
    writeU16(bytes_, at + 14, static_cast<uint16_t>(table.size() - named));
    size_t index = 0;
    for (const auto& [id, value] : table) {
      const size_t entry = at + kResourceTableHeaderSize + index * kResourceEntrySize;
      writeU32(bytes_, entry, nameField(id));
      // Children are written in entry order, so the cursors fill each lower region in the same
      // depth-first order that layOut sized.
      writeU32(bytes_, entry + 4, static_cast<uint32_t>(child(index, value)) | kResourceHighBit);
      ++index;
    }
  }

  // Each language table takes the next slot at languageTableCursor_, in visit order.
  void writeNameTable(size_t at, const NameTable& names) {
    writeTable(at, names, [&](size_t, const LanguageTable& languages) {
      const size_t table = languageTableCursor_;
      languageTableCursor_ += tableSize(languages.size());
      writeLanguageTable(table, languages);
      return table;
    });
  }

  // Language ids are always numbers, so the named count at offset 12 stays zero from the
  // zero-filled buffer. The entries lack the high bit because they point at data entries, not
  // tables.
  void writeLanguageTable(size_t at, const LanguageTable& languages) {
    if (languages.size() > kMaxEntries) failPe(what_, "has more than 65535 resources in one table");
    writeU16(bytes_, at + 14, static_cast<uint16_t>(languages.size()));
    size_t index = 0;
    for (const auto& [language, resource] : languages) {
      const size_t entry = at + kResourceTableHeaderSize + index++ * kResourceEntrySize;
      writeU32(bytes_, entry, language);
      writeU32(bytes_, entry + 4, static_cast<uint32_t>(writeData(*resource)));
    }
  }

  // Writes the resource's data and its data entry; returns the entry's offset.
  size_t writeData(const Resource& resource) {
    dataCursor_ = alignUp(dataCursor_, kDataAlignment);
    std::copy(resource.data.begin(), resource.data.end(), bytes_.begin() + dataCursor_);
    const size_t entry = dataEntryCursor_;
    // The data entry holds an RVA (section RVA plus offset), unlike the directory offsets.
    writeU32(bytes_, entry, sectionRva_ + static_cast<uint32_t>(dataCursor_));
    writeU32(bytes_, entry + 4, static_cast<uint32_t>(resource.data.size()));
    // The entry's last 4 bytes stay zero.
    writeU32(bytes_, entry + 8, resource.codePage);
    dataEntryCursor_ += kResourceDataEntrySize;
    dataCursor_ += resource.data.size();
    return entry;
  }

  // A name string is written each time its entry is written, so a name that repeats under two
  // types is stored twice. stringSize counts each occurrence the same way.
  uint32_t nameField(const ResourceId& id) {
    if (id.text.empty()) return id.number;
    if (id.text.size() > 0xFFFF) failPe(what_, "has a resource name over 65535 characters");
    const size_t at = stringCursor_;
    writeU16(bytes_, at, static_cast<uint16_t>(id.text.size()));
    for (size_t i = 0; i < id.text.size(); ++i) writeU16(bytes_, at + 2 + 2 * i, id.text[i]);
    stringCursor_ += stringSize(id);
    // The high bit marks the first field as an offset to a name string rather than a number.
    return static_cast<uint32_t>(at) | kResourceHighBit;
  }

  const TypeTable& types_;
  uint32_t sectionRva_;
  const std::string& what_;
  std::vector<uint8_t> bytes_;
  size_t languageTableCursor_ = 0;
  size_t dataEntryCursor_ = 0;
  size_t stringCursor_ = 0;
  size_t dataCursor_ = 0;
};

}  // namespace

std::vector<uint8_t> buildResourceSection(const std::vector<Resource>& resources,
                                          uint32_t sectionRva, const std::string& what) {
  const TypeTable types = sortResources(resources, what);
  return SectionWriter(types, sectionRva, what).write();
}

}  // namespace vd::pack
