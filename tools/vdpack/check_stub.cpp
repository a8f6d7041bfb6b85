/*
 * Tells which system a launcher stub executable targets by reading only header bytes.
 * readStubPlatform reads the first 64 bytes and looks for the ELF magic or the MZ signature. An MZ
 * file goes to readPortableExecutable, which follows the DOS header's pointer to the PE signature
 * and reads the COFF machine and the optional header's subsystem. Any failed open, short read or
 * unrecognised machine yields a default StubPlatform, kUnknown with an empty name, rather than an
 * error.
 */
#include "check_stub.h"

#include <cstdint>
#include <string>

#include "os/files.h"

namespace vd::pack {
namespace {

constexpr long kPeOffsetField = 0x3C;
constexpr uint16_t kMachineAmd64 = 0x8664;
constexpr uint16_t kMachineI386 = 0x14C;
constexpr uint16_t kSubsystemConsole = 3;
// The COFF file header follows the 4-byte PE signature, and the optional header starts right after
// it.
constexpr size_t kCoffHeaderSize = 20;
constexpr size_t kSubsystemField = 68;  // in the optional header, PE32 and PE32+ alike

// `count` bytes at `offset`, or fewer when the file ends before.
std::string readAt(std::FILE* file, int64_t offset, size_t count) {
  std::string bytes(count, '\0');
  // A failed seek returns an empty string, which callers treat like a file that is too short.
  if (!os::seekFile(file, offset, SEEK_SET)) return std::string();
  bytes.resize(std::fread(bytes.data(), 1, count, file));
  return bytes;
}

uint32_t littleEndian(const std::string& bytes, size_t at, size_t width) {
  uint32_t value = 0;
  // Walks from the highest byte down, so the first byte ends up lowest: bytes 34 12 with width 2
  // give 0x1234. The caller must ensure that at + width is within bytes.
  for (size_t i = width; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

StubPlatform readPortableExecutable(std::FILE* file, const std::string& dosHeader) {
  StubPlatform platform;
  // The head must reach past the 4-byte offset field at 0x3C, so it needs all 64 bytes.
  if (dosHeader.size() < kPeOffsetField + 4) return platform;
  const uint32_t peOffset = littleEndian(dosHeader, kPeOffsetField, 4);
  // One read covers the signature, the COFF header and the optional header through the 2-byte
  // subsystem field: 4 + 20 + 68 + 2 = 94 bytes.
  const std::string pe = readAt(file, peOffset, 4 + kCoffHeaderSize + kSubsystemField + 2);
  if (pe.size() < 4 + kCoffHeaderSize + kSubsystemField + 2 || pe.compare(0, 4, "PE\0\0", 4) != 0)
    return platform;
  const uint32_t machine = littleEndian(pe, 4, 2);
  // A PE file with any other machine value stays kUnknown.
  if (machine != kMachineAmd64 && machine != kMachineI386) return platform;
  platform.system = StubPlatform::System::kWindows;
  platform.console =
      littleEndian(pe, 4 + kCoffHeaderSize + kSubsystemField, 2) == kSubsystemConsole;
  platform.name = machine == kMachineAmd64 ? "win64" : "win32";
  if (platform.console) platform.name += "-console";
  return platform;
}

}  // namespace

StubPlatform readStubPlatform(const std::string& path) {
  StubPlatform platform;
  os::UniqueFile file = os::openFile(path, "rb");
  if (!file) return platform;
  const std::string head = readAt(file.get(), 0, 64);
  // The literal is split so that the hex escape \x7F does not swallow the following 'E' as another
  // hex digit.
  if (head.compare(0, 4,
                   "\x7F"
                   "ELF") == 0) {
    platform.system = StubPlatform::System::kLinux;
    platform.name = "linux";
    return platform;
  }
  // The 64-byte head is handed on so the PE offset can be read without reading the file again.
  if (head.compare(0, 2, "MZ") == 0) return readPortableExecutable(file.get(), head);
  return platform;
}

}  // namespace vd::pack
