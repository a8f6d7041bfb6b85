// Writing a new resource section into a copy of a program. The section keeps its place; the
// sections after it move by the change of its size, in the file and in memory, so only what
// points at them needs fixing: the section table, the data directories, the image size and the
// COFF symbol table pointer. Code never points into them: they must be discardable data that
// the program does not use (the base relocations, debug information).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "pe_image.h"
#include "pe_resource_section.h"
#include "pe_resources.h"

namespace vd::pack {
namespace {

// Indexed by data directory number and used only in error messages.
const char* const kDirectoryNames[] = {"export table",
                                       "import table",
                                       "resource table",
                                       "exception table",
                                       "certificate table",
                                       "base relocation table",
                                       "debug directory",
                                       "architecture data",
                                       "global pointer",
                                       "TLS table",
                                       "load configuration table",
                                       "bound import table",
                                       "import address table",
                                       "delay import table",
                                       "CLR runtime header",
                                       "reserved directory"};

// Example: alignUp(0x601, 0x200) gives 0x800.
uint64_t alignUp(uint64_t value, uint64_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

// Where the bytes after the resource section go: everything from `oldEnd` on moves by
// `delta`, and the certificate table, if any, is left out.
struct FileMove {
  uint64_t oldEnd = 0;
  int64_t delta = 0;
  uint64_t certificateStart = 0;
  uint64_t certificateEnd = 0;

  // Offsets before oldEnd stay as they are. Later ones shift by `delta`, and those past the
  // certificate table also drop by its length. Example: oldEnd 0x1000, delta 0x400 and offset
  // 0x1200 give 0x1600.
  uint32_t map(uint32_t offset) const {
    if (offset < oldEnd) return offset;
    // Widening to 64 bits keeps a negative delta, from a shrunken section, from wrapping before
    // the certificate length is subtracted.
    int64_t moved = int64_t{offset} + delta;
    if (certificateEnd > certificateStart && offset >= certificateEnd)
      moved -= static_cast<int64_t>(certificateEnd - certificateStart);
    return static_cast<uint32_t>(moved);
  }
};

class ResourceRewrite {
 public:
  ResourceRewrite(const std::vector<uint8_t>& image, const std::string& what)
      : image_(image), what_(what), pe_(readPeImage(image, what)) {}

  // The order matters: the checks run before anything is built, and planMove needs the new
  // section's size. The output is assembled as the original prefix, the new section, zero padding
  // and the tail, and only then are the headers patched. The checksum comes last because it covers
  // all the final bytes.
  std::vector<uint8_t> write(const std::vector<Resource>& resources) {
    findResourceSection();
    checkMovable();
    const std::vector<uint8_t> section =
        buildResourceSection(resources, resources_->virtualAddress, what_);
    planMove(section.size());
    // The headers and everything before the resource section are copied unchanged; the fix-up
    // steps later overwrite fields in this copy.
    std::vector<uint8_t> out(image_.begin(), image_.begin() + resources_->rawOffset);
    out.insert(out.end(), section.begin(), section.end());
    // Pads the new section with zeros to newRawSize_, a multiple of the file alignment.
    out.resize(resources_->rawOffset + newRawSize_, 0);
    appendTail(out);
    fixSectionTable(out, static_cast<uint32_t>(section.size()));
    fixHeaders(out, static_cast<uint32_t>(section.size()));
    writeU32(out, pe_.checksumOffset(), peChecksum(out));
    return out;
  }

 private:
  [[noreturn]] void fail(const std::string& problem) const { failPe(what_, problem); }

  void findResourceSection() {
    const PeDirectory directory = pe_.directory(image_, kResourceDirectory);
    if (directory.rva == 0) fail("has no resource section");
    resources_ = pe_.sectionAt(directory.rva);
    if (resources_ == nullptr) fail("its resource directory lies outside every section");
    // The section is replaced as a whole, so the directory must begin it.
    if (directory.rva != resources_->virtualAddress)
      fail("its resource directory does not start section " + resources_->name);
    if (resources_->rawSize == 0) fail("its resource section has no data in the file");
    for (uint32_t i = 0; i < pe_.directoryCount; ++i) {
      const PeDirectory other = pe_.directory(image_, i);
      // Any other directory inside the section would be lost when the section is replaced. The
      // certificate entry is skipped because its address is a file offset and the table is dropped
      // anyway.
      if (i != kResourceDirectory && i != kCertificateDirectory && other.rva != 0 &&
          resources_->containsRva(other.rva))
        fail(std::string("its resource section also holds the ") + kDirectoryNames[i]);
    }
  }

  // Only sections at higher virtual addresses shift, by rvaDelta_.
  bool movesInMemory(const PeSection& section) const {
    return section.virtualAddress > resources_->virtualAddress;
  }

  // The sections after the resource section get new addresses: refused unless nothing but the
  // data directories (which are fixed) can refer to them.
  void checkMovable() const {
    // These flags mark sections that code refers to or writes at run time.
    const uint32_t fixed = kSectionContainsCode | kSectionExecutable | kSectionWritable;
    for (const PeSection& section : pe_.sections) {
      if (!movesInMemory(section)) continue;
      if ((section.characteristics & fixed) || !(section.characteristics & kSectionDiscardable))
        fail("its section " + section.name +
             " follows the resource section and holds code or data the program uses, so it "
             "cannot be moved");
    }
    // Only the resource, certificate and base relocation directories may sit in a section that
    // moves; any other directory there fails.
    for (uint32_t i = 0; i < pe_.directoryCount; ++i) {
      const PeSection* section = pe_.directorySection(image_, i);
      if (i != kResourceDirectory && i != kCertificateDirectory && i != kBaseRelocationDirectory &&
          section != nullptr && movesInMemory(*section))
        fail(std::string("its ") + kDirectoryNames[i] +
             " follows the resource section and cannot be moved");
    }
  }

  void planMove(size_t sectionSize) {
    planCertificateRemoval();
    const uint64_t rawStart = resources_->rawOffset;
    // The old data ends at the section's raw end rounded up to the file alignment, but no later
    // than the end of the file.
    uint64_t oldEnd = std::min<uint64_t>(alignUp(rawStart + resources_->rawSize, pe_.fileAlignment),
                                         image_.size());
    if (move_.certificateEnd != 0) oldEnd = std::min(oldEnd, move_.certificateStart);
    for (const PeSection& section : pe_.sections) {
      if (&section == resources_ || section.rawSize == 0) continue;
      const uint64_t start = section.rawOffset;
      if (start < rawStart + resources_->rawSize && start + section.rawSize > rawStart)
        fail("its section " + section.name + " overlaps the resource section in the file");
      // The nearest section starting at or after the resource data lowers oldEnd: bytes from there
      // on belong to the moving tail.
      if (start >= rawStart) oldEnd = std::min(oldEnd, start);
    }
    newRawSize_ = alignUp(sectionSize, pe_.fileAlignment);
    move_.oldEnd = oldEnd;
    // Example: rawStart 0x400, newRawSize_ 0x600 and oldEnd 0x800 give delta 0x200.
    move_.delta = static_cast<int64_t>(rawStart + newRawSize_) - static_cast<int64_t>(oldEnd);
    const uint32_t symbols = readU32(image_, pe_.symbolTablePointerOffset());
    // A symbol table in this range would be overwritten by the new section.
    if (symbols >= rawStart && symbols < oldEnd)
      fail("its symbol table lies inside the resource section");
    // The difference between the section's new and old memory ends, each rounded to the section
    // alignment. Example: VA 0x3000 with old size 0x1200 ends at 0x5000; a new size of 0x2100 ends
    // at 0x6000, so rvaDelta_ is 0x1000.
    rvaDelta_ =
        static_cast<int64_t>(
            alignUp(resources_->virtualAddress + sectionSize, pe_.sectionAlignment)) -
        static_cast<int64_t>(alignUp(
            uint64_t{resources_->virtualAddress} + resources_->memorySize(), pe_.sectionAlignment));
  }

  // A signature no longer applies to the rewritten program: its table is left out. It must
  // lie after every section's data, where signing tools put it.
  void planCertificateRemoval() {
    const PeDirectory certificate = pe_.directory(image_, kCertificateDirectory);
    if (certificate.size == 0) return;
    const uint64_t start = certificate.rva;  // a file offset, despite the field's name
    const uint64_t end = start + certificate.size;
    if (end > image_.size()) fail("its certificate table reaches past the end of the file");
    // The table must start after every section's raw data, so dropping it never removes section
    // bytes.
    for (const PeSection& section : pe_.sections)
      if (section.rawSize != 0 && start < uint64_t{section.rawOffset} + section.rawSize)
        fail("its certificate table lies before the end of section " + section.name);
    move_.certificateStart = start;
    move_.certificateEnd = end;
  }

  // Copies the original bytes from oldEnd onward, leaving out the certificate table's range when
  // there is one.
  void appendTail(std::vector<uint8_t>& out) const {
    const auto at = [&](uint64_t offset) { return image_.begin() + offset; };
    if (move_.certificateEnd > move_.certificateStart) {
      out.insert(out.end(), at(move_.oldEnd), at(move_.certificateStart));
      out.insert(out.end(), at(move_.certificateEnd), image_.end());
    } else {
      out.insert(out.end(), at(move_.oldEnd), image_.end());
    }
  }

  // Section header fields by offset: 8 virtual size, 12 virtual address, 16 raw size, 20 raw
  // pointer, 24 and 28 relocation and line-number pointers. The resource section gets its exact
  // length as virtual size and the aligned length as raw size.
  void fixSectionTable(std::vector<uint8_t>& out, uint32_t sectionSize) const {
    for (const PeSection& section : pe_.sections) {
      const size_t at = section.headerOffset;
      if (&section == resources_) {
        writeU32(out, at + 8, sectionSize);
        writeU32(out, at + 16, static_cast<uint32_t>(newRawSize_));
        continue;
      }
      // Sections that start before oldEnd keep their pointers, because map leaves those offsets
      // unchanged.
      if (section.rawSize != 0) writeU32(out, at + 20, move_.map(section.rawOffset));
      for (size_t pointer : {at + 24, at + 28})  // relocations and line numbers, in objects
        if (readU32(out, pointer) != 0) writeU32(out, pointer, move_.map(readU32(out, pointer)));
      if (movesInMemory(section))
        writeU32(out, at + 12, static_cast<uint32_t>(section.virtualAddress + rvaDelta_));
    }
  }

  void fixHeaders(std::vector<uint8_t>& out, uint32_t sectionSize) const {
    for (uint32_t i = 0; i < pe_.directoryCount; ++i) {
      const size_t at = pe_.directoryEntryOffset(i);
      const PeDirectory directory = pe_.directory(image_, i);
      const PeSection* section = pe_.directorySection(image_, i);
      // The resource section keeps its RVA, so only the directory's size changes.
      if (i == kResourceDirectory) {
        writeU32(out, at + 4, sectionSize);
      } else if (i == kCertificateDirectory) {
        writeU32(out, at, 0);
        writeU32(out, at + 4, 0);
      } else if (section != nullptr && movesInMemory(*section)) {
        // Directories inside moved sections shift by the same amount as their section.
        writeU32(out, at, static_cast<uint32_t>(directory.rva + rvaDelta_));
      }
    }
    // The image end moves with the last sections, so SizeOfImage shifts by rvaDelta_.
    addTo(out, pe_.imageSizeOffset(), rvaDelta_);
    // The initialised-data size changes by the change in raw size, and only when the section
    // carries that flag.
    if (resources_->characteristics & kSectionInitializedData)
      addTo(out, pe_.initializedDataSizeOffset(),
            static_cast<int64_t>(newRawSize_) - resources_->rawSize);
    const uint32_t symbols = readU32(image_, pe_.symbolTablePointerOffset());
    // A zero pointer means no symbol table and is left as it is.
    if (symbols != 0) writeU32(out, pe_.symbolTablePointerOffset(), move_.map(symbols));
  }

  static void addTo(std::vector<uint8_t>& out, size_t at, int64_t delta) {
    // Clamps at zero so that a negative sum cannot wrap when stored as 32 bits.
    const int64_t value = std::max<int64_t>(0, int64_t{readU32(out, at)} + delta);
    writeU32(out, at, static_cast<uint32_t>(value));
  }

  // References to the caller's image and name: both must outlive the rewrite.
  const std::vector<uint8_t>& image_;
  const std::string& what_;
  // Parsed once from the original image. Every offset and address it gives refers to the original
  // layout.
  const PeImage pe_;
  // Set by findResourceSection. It points into pe_.sections and is compared by address to identify
  // the resource section.
  const PeSection* resources_ = nullptr;
  uint64_t newRawSize_ = 0;
  FileMove move_;
  int64_t rvaDelta_ = 0;
};

}  // namespace

std::vector<uint8_t> writeResources(const std::vector<uint8_t>& image,
                                    const std::vector<Resource>& resources,
                                    const std::string& what) {
  return ResourceRewrite(image, what).write(resources);
}

}  // namespace vd::pack
