#pragma once
// The resources of a Windows program (PE32 or PE32+): read from its resource section, and
// written back as a new resource section into a copy of the program. vdpack brands a copy of
// a launcher stub with them; the stub on disk is never changed.
#include <cstdint>
#include <string>
#include <vector>

namespace vd::pack {

// A resource type or name: a number, or a string (UTF-16 code units) when `text` is not empty.
struct ResourceId {
  uint16_t number = 0;
  std::u16string text;
  bool operator==(const ResourceId&) const = default;
};

struct Resource {
  ResourceId type;
  ResourceId name;
  uint16_t language = 0;
  uint32_t codePage = 0;
  std::vector<uint8_t> data;
};

// The resource types vdpack rewrites.
inline constexpr uint16_t kIconResource = 3;
inline constexpr uint16_t kStringTableResource = 6;
inline constexpr uint16_t kIconGroupResource = 14;
inline constexpr uint16_t kVersionResource = 16;

// Every resource of `image`, in the directory's order. A file that is not a PE program, or
// whose resource directory points outside its section, loops or nests too deep, raises
// LauncherException naming `what`. A program without a resource section gives an empty list.
std::vector<Resource> readResources(const std::vector<uint8_t>& image, const std::string& what);

// A copy of `image` whose resource section holds `resources` (in any order: the directory is
// written in the order the loader looks entries up: names first, compared with ASCII letters
// folded to upper case, then numbers ascending; each resource's data 8-byte aligned). The
// sections after the resource section move with it; the data directories, section table, image
// size, size of initialised data, symbol table pointer and checksum are updated, and bytes
// after the last section are kept. A certificate table is left out (the signature would no
// longer match). A program without a resource section, one whose resource directory does not
// start its section or shares it with another directory, one where a section that follows it
// is code or data the program uses (anything but discardable data such as the base
// relocations), and resources with the same type, name and language raise LauncherException
// naming `what`.
std::vector<uint8_t> writeResources(const std::vector<uint8_t>& image,
                                    const std::vector<Resource>& resources,
                                    const std::string& what);

// The checksum the PE optional header holds for `image`, computed as the loader's
// CheckSumMappedFile does (the field itself counted as zero).
uint32_t peChecksum(const std::vector<uint8_t>& image);

}  // namespace vd::pack
