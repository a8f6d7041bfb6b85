#pragma once
// The packer's half of a deflated entry of the JVM installer's package (the layout is in
// archive/runtime_package.h).
#include <cstdint>
#include <string>

namespace vd::pack {

struct DeflatedCopy {
  uint64_t size = 0;        // the source's bytes
  uint32_t crc = 0;         // their CRC-32
  uint64_t storedSize = 0;  // the gzip member's bytes
  uint32_t storedCrc = 0;   // their CRC-32
};

// Reads `source` once and writes it to `target` as one gzip member, with a header that is the
// same on every system (no name, no time, unknown system); failures raise LauncherException.
DeflatedCopy deflateFile(const std::string& source, const std::string& target);

}  // namespace vd::pack
