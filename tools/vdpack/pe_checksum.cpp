// The optional header's checksum: the file summed as 16-bit little-endian words with the carry
// folded back in after every addition, the checksum field counted as zero, plus the file's
// length. An odd last byte is a word with a zero high byte.
#include <cstdint>
#include <vector>

#include "pe_image.h"
#include "pe_resources.h"

namespace vd::pack {

uint32_t peChecksum(const std::vector<uint8_t>& image) {
  const size_t field = findChecksumOffset(image);
  const auto byteAt = [&](size_t at) -> uint32_t {
    if (at >= image.size() || (field != 0 && at >= field && at < field + 4)) return 0;
    return image[at];
  };
  uint32_t sum = 0;
  for (size_t at = 0; at < image.size(); at += 2) {
    sum += byteAt(at) | byteAt(at + 1) << 8;
    sum = (sum & 0xFFFF) + (sum >> 16);
  }
  return sum + static_cast<uint32_t>(image.size());
}

}  // namespace vd::pack
