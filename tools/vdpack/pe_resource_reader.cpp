// Reading the resource directory: three levels of tables (type, name, language) whose leaves
// point at data entries. Every offset is checked against the resource section before it is
// read; a table reached twice (a loop, or tables shared between entries) and a data entry used
// twice are refused, which bounds the walk by the section's size.
#include <set>
#include <string>
#include <vector>

#include "pe_image.h"
#include "pe_resource_section.h"
#include "pe_resources.h"

namespace vd::pack {
namespace {

constexpr int kLanguageLevel = 2;

class ResourceWalker {
 public:
  ResourceWalker(const std::vector<uint8_t>& image, const PeImage& pe, const std::string& what)
      : image_(image), pe_(pe), what_(what) {}

  std::vector<Resource> walk(uint32_t rootRva) {
    const PeSection* section = pe_.sectionAt(rootRva);
    if (section == nullptr) fail("its resource directory lies outside every section");
    const uint32_t start = rootRva - section->virtualAddress;
    if (start >= section->rawSize) fail("its resource directory lies outside its section's data");
    base_ = size_t{section->rawOffset} + start;
    length_ = section->rawSize - start;
    Resource path;
    walkTable(0, 0, path);
    return std::move(resources_);
  }

 private:
  [[noreturn]] void fail(const std::string& problem) const { failPe(what_, problem); }

  void need(uint64_t offset, uint64_t size, const char* thing) const {
    if (offset > length_ || size > length_ - offset)
      fail(std::string("its resource directory has ") + thing + " outside the resource section");
  }

  void walkTable(uint32_t offset, int level, Resource& path) {
    need(offset, kResourceTableHeaderSize, "a table");
    if (!tables_.insert(offset).second) fail("its resource directory loops");
    const size_t at = base_ + offset;
    const uint32_t count = uint32_t{readU16(image_, at + 12)} + readU16(image_, at + 14);
    need(offset + kResourceTableHeaderSize, uint64_t{count} * kResourceEntrySize,
         "a table whose entries reach");
    for (uint32_t i = 0; i < count; ++i) {
      const size_t entry = at + kResourceTableHeaderSize + i * kResourceEntrySize;
      const uint32_t nameField = readU32(image_, entry);
      const uint32_t target = readU32(image_, entry + 4);
      if (level == kLanguageLevel) {
        if (nameField > 0xFFFF) fail("its resource directory has a language that is no number");
        if (target & kResourceHighBit)
          fail("its resource directory nests deeper than three levels");
        path.language = static_cast<uint16_t>(nameField);
        readLeaf(target, path);
        continue;
      }
      if (!(target & kResourceHighBit))
        fail("its resource directory has data where a table belongs");
      (level == 0 ? path.type : path.name) = readId(nameField);
      walkTable(target & ~kResourceHighBit, level + 1, path);
    }
  }

  ResourceId readId(uint32_t nameField) const {
    ResourceId id;
    if (!(nameField & kResourceHighBit)) {
      if (nameField > 0xFFFF) fail("its resource directory has an id above 65535");
      id.number = static_cast<uint16_t>(nameField);
      return id;
    }
    const uint32_t offset = nameField & ~kResourceHighBit;
    need(offset, 2, "a name");
    const uint16_t length = readU16(image_, base_ + offset);
    if (length == 0) fail("its resource directory has an empty name");
    need(uint64_t{offset} + 2, uint64_t{length} * 2, "a name");
    for (uint16_t i = 0; i < length; ++i)
      id.text += static_cast<char16_t>(readU16(image_, base_ + offset + 2 + 2 * i));
    return id;
  }

  void readLeaf(uint32_t offset, Resource& path) {
    need(offset, kResourceDataEntrySize, "a data entry");
    if (!dataEntries_.insert(offset).second)
      fail("its resource directory uses one data entry twice");
    const size_t at = base_ + offset;
    const uint32_t rva = readU32(image_, at);
    const uint32_t size = readU32(image_, at + 4);
    path.codePage = readU32(image_, at + 8);
    path.data.clear();
    // Empty data has no bytes to find: its address may be the end of the section.
    if (size == 0) {
      resources_.push_back(path);
      return;
    }
    const PeSection* section = pe_.sectionAt(rva);
    const uint32_t start = section ? rva - section->virtualAddress : 0;
    if (section == nullptr || start > section->rawSize || size > section->rawSize - start)
      fail("its resource data lies outside the file's sections");
    const auto first = image_.begin() + section->rawOffset + start;
    path.data.assign(first, first + size);
    resources_.push_back(path);
  }

  const std::vector<uint8_t>& image_;
  const PeImage& pe_;
  const std::string& what_;
  size_t base_ = 0;    // the file offset of the root table
  size_t length_ = 0;  // the bytes from there to the end of the section's data
  std::set<uint32_t> tables_;
  std::set<uint32_t> dataEntries_;
  std::vector<Resource> resources_;
};

}  // namespace

std::vector<Resource> readResources(const std::vector<uint8_t>& image, const std::string& what) {
  const PeImage pe = readPeImage(image, what);
  const PeDirectory directory = pe.directory(image, kResourceDirectory);
  if (directory.rva == 0) return {};
  return ResourceWalker(image, pe, what).walk(directory.rva);
}

}  // namespace vd::pack
