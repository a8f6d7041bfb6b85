#pragma once
// Little-endian fields in a byte vector, as Windows resources, icons and PE headers store
// them. Readers and writers at a position leave the bounds to the caller, who has checked them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vd::pack {

inline uint16_t readU16(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline uint32_t readU32(const std::vector<uint8_t>& bytes, size_t at) {
  return readU16(bytes, at) | static_cast<uint32_t>(readU16(bytes, at + 2)) << 16;
}

inline void writeU16(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void writeU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  writeU16(bytes, at, static_cast<uint16_t>(value));
  writeU16(bytes, at + 2, static_cast<uint16_t>(value >> 16));
}

inline void appendU16(std::vector<uint8_t>& bytes, uint16_t value) {
  bytes.push_back(static_cast<uint8_t>(value));
  bytes.push_back(static_cast<uint8_t>(value >> 8));
}

inline void appendU32(std::vector<uint8_t>& bytes, uint32_t value) {
  appendU16(bytes, static_cast<uint16_t>(value));
  appendU16(bytes, static_cast<uint16_t>(value >> 16));
}

}  // namespace vd::pack
