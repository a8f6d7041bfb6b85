#pragma once
// The bytes of a resource section: the directory tables, in the order the loader looks them up,
// the directory strings, the data entries and the data.
#include <cstdint>
#include <string>
#include <vector>

#include "pe_resources.h"

namespace vd::pack {

// The section holding `resources` (in any order) for a section that starts at `sectionRva`,
// its length exact (the caller pads it to the file alignment). Two resources with the same
// type, name and language, names that differ only in case, or more than 65535 entries in one
// table raise LauncherException naming `what`.
std::vector<uint8_t> buildResourceSection(const std::vector<Resource>& resources,
                                          uint32_t sectionRva, const std::string& what);

}  // namespace vd::pack
