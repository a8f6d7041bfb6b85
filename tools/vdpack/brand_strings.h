#pragma once
// String table resources (RT_STRING): each one a block of 16 strings, ids 16*(N-1) to
// 16*(N-1)+15 for the block named N, each string its length in UTF-16 units then the units.
#include <cstdint>
#include <string>
#include <vector>

namespace vd::pack {

inline constexpr size_t kStringsPerBlock = 16;

// The 16 strings of a block (absent ones empty). Data cut short raises LauncherException;
// bytes after the 16th string are ignored, as the loader ignores them.
std::vector<std::u16string> decodeStringBlock(const std::vector<uint8_t>& data);

// The block holding `strings` (at most 16; missing ones empty).
std::vector<uint8_t> encodeStringBlock(const std::vector<std::u16string>& strings);

// The block with every occurrence of `from` in each string replaced by `to`. Returns whether
// anything was replaced.
bool replaceInStringBlock(std::vector<uint8_t>& data, const std::u16string& from,
                          const std::u16string& to);

}  // namespace vd::pack
