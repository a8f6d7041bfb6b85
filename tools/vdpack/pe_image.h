#pragma once
// The headers of a PE32 or PE32+ program as positions in its bytes: where each field lies, the
// section table and the data directories. Every offset is checked against the file when the
// headers are read, so users may read the fields listed here without further checks.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "byte_fields.h"

namespace vd::pack {

inline constexpr uint32_t kResourceDirectory = 2;
inline constexpr uint32_t kCertificateDirectory = 4;
inline constexpr uint32_t kBaseRelocationDirectory = 5;

inline constexpr uint32_t kSectionContainsCode = 0x20;
inline constexpr uint32_t kSectionInitializedData = 0x40;
inline constexpr uint32_t kSectionDiscardable = 0x02000000;
inline constexpr uint32_t kSectionExecutable = 0x20000000;
inline constexpr uint32_t kSectionWritable = 0x80000000;

struct PeSection {
  size_t headerOffset = 0;  // of its entry in the section table
  std::string name;
  uint32_t virtualSize = 0;
  uint32_t virtualAddress = 0;
  uint32_t rawSize = 0;
  uint32_t rawOffset = 0;
  uint32_t characteristics = 0;

  // The extent the section takes in memory: its virtual size, or its raw size when the linker
  // left the virtual size zero.
  uint32_t memorySize() const { return virtualSize != 0 ? virtualSize : rawSize; }
  bool containsRva(uint32_t rva) const {
    return rva >= virtualAddress && rva - virtualAddress < memorySize();
  }
};

struct PeDirectory {
  uint32_t rva = 0;
  uint32_t size = 0;
};

struct PeImage {
  size_t coffOffset = 0;      // the COFF file header, just after "PE\0\0"
  size_t optionalOffset = 0;  // the optional header
  bool plus = false;          // PE32+ (64-bit) rather than PE32
  size_t directoryOffset = 0;
  uint32_t directoryCount = 0;
  uint32_t sectionAlignment = 0;
  uint32_t fileAlignment = 0;
  std::vector<PeSection> sections;

  size_t symbolTablePointerOffset() const { return coffOffset + 8; }
  size_t initializedDataSizeOffset() const { return optionalOffset + 8; }
  size_t imageSizeOffset() const { return optionalOffset + 56; }
  size_t checksumOffset() const { return optionalOffset + 64; }
  size_t directoryEntryOffset(uint32_t index) const { return directoryOffset + 8 * index; }

  // The data directory `index`, zero when the header has fewer entries.
  PeDirectory directory(const std::vector<uint8_t>& image, uint32_t index) const;
  // The section whose memory extent holds `rva`, or null.
  const PeSection* sectionAt(uint32_t rva) const;
  // The section holding the data directory `index`, or null when it is empty or in none.
  const PeSection* directorySection(const std::vector<uint8_t>& image, uint32_t index) const;
};

// The headers of `image`; a file that is no PE program, or whose headers or sections reach
// past its end, raises LauncherException naming `what`.
PeImage readPeImage(const std::vector<uint8_t>& image, const std::string& what);

// The offset of the checksum field when `image` has PE headers that hold one, else 0.
size_t findChecksumOffset(const std::vector<uint8_t>& image);

[[noreturn]] void failPe(const std::string& what, const std::string& problem);

}  // namespace vd::pack
