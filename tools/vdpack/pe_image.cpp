/*
 * Reads the headers of a PE program into a PeImage of offsets that have been checked against its
 * bytes. findOptionalHeader follows the DOS header's pointer to the PE signature. readPeImage then
 * checks the optional header's size, magic, alignments and directory count, and hands the section
 * table to readSections. Each step bounds its reads with fits before reading past them.
 * findChecksumOffset uses the same search but returns 0 instead of throwing. failPe raises every
 * error with the file's description first.
 */
#include "pe_image.h"

#include <string>
#include <vector>

#include "core/exceptions.h"

namespace vd::pack {
namespace {

constexpr size_t kDosHeaderSize = 64;
constexpr size_t kPeOffsetField = 0x3C;
constexpr size_t kCoffHeaderSize = 20;
constexpr size_t kSectionHeaderSize = 40;
constexpr uint16_t kMagicPe32 = 0x10B;
constexpr uint16_t kMagicPe32Plus = 0x20B;
constexpr size_t kDirectoriesPe32 = 96;  // where the data directories start in each kind
constexpr size_t kDirectoriesPe32Plus = 112;
constexpr uint32_t kMaxDirectories = 16;
constexpr uint16_t kMaxSections = 96;  // the most the loader accepts

bool fits(const std::vector<uint8_t>& image, uint64_t offset, uint64_t size) {
  // Written as a subtraction so that offset plus size cannot wrap around. With a 100-byte image,
  // offset 90 and size 20 fail because 20 > 100 - 90.
  return offset <= image.size() && size <= image.size() - offset;
}

// The zero test matters, since 0 & (0 - 1) is 0 and would otherwise pass.
bool isPowerOfTwo(uint32_t value) { return value != 0 && (value & (value - 1)) == 0; }

// The offset of the optional header when `image` starts with DOS and PE headers, else 0.
size_t findOptionalHeader(const std::vector<uint8_t>& image) {
  if (image.size() < kDosHeaderSize || image[0] != 'M' || image[1] != 'Z') return 0;
  const uint64_t peOffset = readU32(image, kPeOffsetField);
  // The pointer comes from the file, so the signature, the COFF header and the 2-byte magic after
  // it must all fit before any of them is read.
  if (!fits(image, peOffset, 4 + kCoffHeaderSize + 2)) return 0;
  if (image[peOffset] != 'P' || image[peOffset + 1] != 'E' || image[peOffset + 2] != 0 ||
      image[peOffset + 3] != 0)
    return 0;
  // Example: with the signature at 0x80, the optional header starts at 0x80 + 4 + 20 = 0x98.
  return peOffset + 4 + kCoffHeaderSize;
}

std::string sectionName(const std::vector<uint8_t>& image, size_t at) {
  std::string name;
  // At most 8 bytes are read, because a name of exactly 8 bytes has no terminating zero. The bytes
  // lie inside the table that readSections has already checked.
  for (size_t i = 0; i < 8 && image[at + i] != 0; ++i) name += static_cast<char>(image[at + i]);
  return name;
}

void readSections(const std::vector<uint8_t>& image, PeImage& pe, size_t tableOffset,
                  uint16_t count, const std::string& what) {
  if (count > kMaxSections) failPe(what, "has " + std::to_string(count) + " sections");
  // The count is widened to 64 bits before the multiplication.
  if (!fits(image, tableOffset, uint64_t{count} * kSectionHeaderSize))
    failPe(what, "ends inside its section table");
  for (uint16_t i = 0; i < count; ++i) {
    const size_t at = tableOffset + i * kSectionHeaderSize;
    PeSection section;
    section.headerOffset = at;
    section.name = sectionName(image, at);
    section.virtualSize = readU32(image, at + 8);
    section.virtualAddress = readU32(image, at + 12);
    section.rawSize = readU32(image, at + 16);
    section.rawOffset = readU32(image, at + 20);
    section.characteristics = readU32(image, at + 36);
    // A section with no raw data takes no bytes of the file, so it is not checked against the
    // file.
    if (section.rawSize != 0 && !fits(image, section.rawOffset, section.rawSize))
      failPe(what, "has a section " + section.name + " that reaches past the end of the file");
    pe.sections.push_back(section);
  }
}

}  // namespace

void failPe(const std::string& what, const std::string& problem) {
  throw LauncherException(what + ": " + problem);
}

PeDirectory PeImage::directory(const std::vector<uint8_t>& image, uint32_t index) const {
  // An index past the header's count gives a zero directory, which directorySection treats as
  // absent.
  if (index >= directoryCount) return {};
  const size_t at = directoryEntryOffset(index);
  return {readU32(image, at), readU32(image, at + 4)};
}

const PeSection* PeImage::sectionAt(uint32_t rva) const {
  for (const PeSection& section : sections)
    if (section.containsRva(rva)) return &section;
  return nullptr;
}

const PeSection* PeImage::directorySection(const std::vector<uint8_t>& image,
                                           uint32_t index) const {
  const uint32_t rva = directory(image, index).rva;
  // An RVA of zero marks an unused directory.
  return rva != 0 ? sectionAt(rva) : nullptr;
}

size_t findChecksumOffset(const std::vector<uint8_t>& image) {
  const size_t optional = findOptionalHeader(image);
  // 68 bytes reach through the 4-byte checksum at offset 64. A result of 0 cannot be mistaken for
  // a real offset, because the optional header always starts at least 24 bytes in.
  if (optional == 0 || !fits(image, optional, 68)) return 0;
  return optional + 64;
}

PeImage readPeImage(const std::vector<uint8_t>& image, const std::string& what) {
  const size_t optional = findOptionalHeader(image);
  if (optional == 0) failPe(what, "is not a Windows program (no PE header)");
  PeImage pe;
  pe.coffOffset = optional - kCoffHeaderSize;
  pe.optionalOffset = optional;
  // The declared size comes from the COFF header's field at offset 16, and it is checked against
  // the file before any field past the magic is read.
  const uint16_t optionalSize = readU16(image, pe.coffOffset + 16);
  if (!fits(image, optional, optionalSize)) failPe(what, "ends inside its optional header");
  const uint16_t magic = readU16(image, optional);
  if (magic != kMagicPe32 && magic != kMagicPe32Plus)
    failPe(what, "is neither a PE32 nor a PE32+ program");
  pe.plus = magic == kMagicPe32Plus;
  const size_t directories = pe.plus ? kDirectoriesPe32Plus : kDirectoriesPe32;
  // Both kinds keep the directory count in the four bytes just before the directories (offset 92
  // in PE32, 108 in PE32+), so the header must reach at least that far.
  if (optionalSize < directories) failPe(what, "has an optional header too short for its kind");
  pe.sectionAlignment = readU32(image, optional + 32);
  pe.fileAlignment = readU32(image, optional + 36);
  if (!isPowerOfTwo(pe.sectionAlignment) || !isPowerOfTwo(pe.fileAlignment))
    failPe(what, "has a section or file alignment that is not a power of two");
  pe.directoryOffset = optional + directories;
  pe.directoryCount = readU32(image, optional + directories - 4);
  // Example: a 224-byte PE32 optional header holds 96 + 8 × 16 = 224, so 16 directories fit. A
  // claim of 17 fails on the limit.
  if (pe.directoryCount > kMaxDirectories || directories + 8 * pe.directoryCount > optionalSize)
    failPe(what, "has " + std::to_string(pe.directoryCount) +
                     " data directories, more than its optional header holds");
  // The section table follows the optional header at its declared size, not at the standard size.
  // The section count comes from the COFF header's field at offset 2.
  readSections(image, pe, optional + optionalSize, readU16(image, pe.coffOffset + 2), what);
  return pe;
}

}  // namespace vd::pack
