#pragma once
// The bytes of a resource section: the directory tables, in the order the loader looks them up,
// the directory strings, the data entries and the data.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "pe_resources.h"

namespace vd::pack {

// The layout of a resource directory: a table is a 16-byte header and 8-byte entries, whose
// second field has the high bit set when it points at a further table (and whose first has
// it when it points at a name); the leaves point at 16-byte data entries.
inline constexpr uint32_t kResourceHighBit = 0x80000000;
inline constexpr size_t kResourceTableHeaderSize = 16;
inline constexpr size_t kResourceEntrySize = 8;
inline constexpr size_t kResourceDataEntrySize = 16;

// The section holding `resources` (in any order) for a section that starts at `sectionRva`,
// its length exact (the caller pads it to the file alignment). Two resources with the same
// type, name and language, names that differ only in case, or more than 65535 entries in one
// table raise LauncherException naming `what`.
std::vector<uint8_t> buildResourceSection(const std::vector<Resource>& resources,
                                          uint32_t sectionRva, const std::string& what);

}  // namespace vd::pack
