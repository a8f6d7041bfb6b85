#pragma once
// Small PE programs made byte by byte for the PE resource reader and writer: PE32 and PE32+
// with .text, .rsrc and .reloc and a COFF string table after the last section, as the mingw
// stubs have. Shared by the unit tests and the fuzz target.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vd::pack {

inline constexpr uint32_t kFileAlignment = 0x200;
inline constexpr uint32_t kSectionAlignment = 0x1000;
inline constexpr uint32_t kResourceRva = 0x2000;
inline constexpr uint32_t kResourceFileOffset = 0x400;
inline constexpr size_t kOptionalHeader = 0x58;  // e_lfanew 0x40, "PE\0\0", 20-byte COFF header
inline constexpr size_t kSectionHeaderSize = 40;
inline constexpr uint32_t kRelocCharacteristics =
    0x42000040;  // initialised data, discardable, read
inline const std::string kWhat = "fixture.exe";

inline uint32_t get32(const std::vector<uint8_t>& bytes, size_t at) {
  return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
         uint32_t{bytes[at + 3]} << 24;
}

inline uint16_t get16(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline void put16(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  put16(bytes, at, value);
  put16(bytes, at + 2, value >> 16);
}

inline uint32_t alignUp(uint32_t value, uint32_t alignment) {
  return (value + alignment - 1) / alignment * alignment;
}

inline std::vector<uint8_t> bytesOf(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

// A resource directory written by hand: type 6, name 1, language 0x409, code page 1252, data
// "abcd". The offsets are fixed so the damaged variants can patch single fields.
inline constexpr size_t kRootEntry = 0x10;      // type 6 -> name table at 0x18
inline constexpr size_t kNameEntry = 0x28;      // name 1 -> language table at 0x30
inline constexpr size_t kLanguageEntry = 0x40;  // 0x409 -> data entry at 0x48
inline constexpr size_t kDataEntry = 0x48;
inline std::vector<uint8_t> handMadeDirectory() {
  std::vector<uint8_t> bytes(0x5C, 0);
  put16(bytes, 0x0E, 1);
  put32(bytes, kRootEntry, 6);
  put32(bytes, kRootEntry + 4, 0x80000018);
  put16(bytes, 0x18 + 14, 1);
  put32(bytes, kNameEntry, 1);
  put32(bytes, kNameEntry + 4, 0x80000030);
  put16(bytes, 0x30 + 14, 1);
  put32(bytes, kLanguageEntry, 0x409);
  put32(bytes, kLanguageEntry + 4, kDataEntry);
  put32(bytes, kDataEntry, kResourceRva + 0x58);
  put32(bytes, kDataEntry + 4, 4);
  put32(bytes, kDataEntry + 8, 1252);
  std::copy_n("abcd", 4, bytes.begin() + 0x58);
  return bytes;
}

// A program as the mingw linker lays one out, small: headers, .text, .rsrc, .reloc (or another
// section after .rsrc), then `trailer` (the symbol table pointer points at it) and a
// certificate table when one is given.
struct PeFixture {
  bool plus = false;
  std::vector<uint8_t> resources = handMadeDirectory();
  std::vector<uint8_t> trailer;
  std::vector<uint8_t> certificate;
  std::string lastName = ".reloc";
  uint32_t lastCharacteristics = kRelocCharacteristics;

  static std::vector<uint8_t> relocations() {
    std::vector<uint8_t> bytes(12, 0);
    put32(bytes, 0, 0x1000);  // the page of .text
    put32(bytes, 4, 12);
    put16(bytes, 8, 0xA008);
    return bytes;
  }

  size_t optionalSize() const { return plus ? 240 : 224; }
  size_t directories() const { return kOptionalHeader + (plus ? 112 : 96); }
  size_t sectionTable() const { return kOptionalHeader + optionalSize(); }
  uint32_t relocRva() const {
    return kResourceRva + alignUp(static_cast<uint32_t>(resources.size()), kSectionAlignment);
  }
  uint32_t relocFileOffset() const {
    return kResourceFileOffset + alignUp(static_cast<uint32_t>(resources.size()), kFileAlignment);
  }

  std::vector<uint8_t> build() const {
    std::vector<uint8_t> image(relocFileOffset() + kFileAlignment, 0);
    writeHeaders(image);
    image[0x200] = 0xC3;  // ret
    std::copy(resources.begin(), resources.end(), image.begin() + kResourceFileOffset);
    const std::vector<uint8_t> reloc = relocations();
    std::copy(reloc.begin(), reloc.end(), image.begin() + relocFileOffset());
    if (!trailer.empty()) put32(image, 0x40 + 4 + 8, static_cast<uint32_t>(image.size()));
    image.insert(image.end(), trailer.begin(), trailer.end());
    if (!certificate.empty()) {
      putDirectory(image, 4, static_cast<uint32_t>(image.size()),
                   static_cast<uint32_t>(certificate.size()));
      image.insert(image.end(), certificate.begin(), certificate.end());
    }
    return image;
  }

  void writeHeaders(std::vector<uint8_t>& image) const {
    image[0] = 'M';
    image[1] = 'Z';
    put32(image, 0x3C, 0x40);
    std::copy_n("PE\0\0", 4, image.begin() + 0x40);
    put16(image, 0x44, plus ? 0x8664 : 0x14C);
    put16(image, 0x46, 3);
    put16(image, 0x54, static_cast<uint32_t>(optionalSize()));
    put16(image, 0x56, plus ? 0x22 : 0x102);
    const size_t o = kOptionalHeader;
    put16(image, o, plus ? 0x20B : 0x10B);
    put32(image, o + 8, 0x400 + alignUp(static_cast<uint32_t>(resources.size()), 0x200));
    put32(image, o + 16, 0x1000);
    put32(image, o + 32, kSectionAlignment);
    put32(image, o + 36, kFileAlignment);
    put32(image, o + 56, relocRva() + kSectionAlignment);
    put32(image, o + 60, 0x200);
    put16(image, o + 68, 3);
    put32(image, directories() - 4, 16);
    putDirectory(image, 2, kResourceRva, static_cast<uint32_t>(resources.size()));
    putDirectory(image, 5, relocRva(), 12);
    putSection(image, 0, ".text", 0x10, 0x1000, 0x200, 0x200, 0x60000020);
    putSection(image, 1, ".rsrc", static_cast<uint32_t>(resources.size()), kResourceRva,
               alignUp(static_cast<uint32_t>(resources.size()), kFileAlignment),
               kResourceFileOffset, 0x40000040);
    putSection(image, 2, lastName, 12, relocRva(), kFileAlignment, relocFileOffset(),
               lastCharacteristics);
  }

  void putDirectory(std::vector<uint8_t>& image, int index, uint32_t rva, uint32_t size) const {
    put32(image, directories() + 8 * index, rva);
    put32(image, directories() + 8 * index + 4, size);
  }

  void putSection(std::vector<uint8_t>& image, int index, const std::string& name,
                  uint32_t virtualSize, uint32_t rva, uint32_t rawSize, uint32_t rawOffset,
                  uint32_t characteristics) const {
    const size_t at = sectionTable() + index * kSectionHeaderSize;
    std::copy(name.begin(), name.end(), image.begin() + at);
    put32(image, at + 8, virtualSize);
    put32(image, at + 12, rva);
    put32(image, at + 16, rawSize);
    put32(image, at + 20, rawOffset);
    put32(image, at + 36, characteristics);
  }
};

inline PeFixture fixtureOf(bool plus) {
  PeFixture fixture;
  fixture.plus = plus;
  return fixture;
}

}  // namespace vd::pack
