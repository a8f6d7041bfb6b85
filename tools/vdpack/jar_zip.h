#pragma once
// Reading one entry of a zip archive (a jar) through its central directory. Every offset and
// size read from the archive is checked against the archive's length, so a damaged or hostile
// archive gives an error, never a read outside it.
#include <cstdint>
#include <optional>
#include <string>

namespace vd::pack {

// Random access to the archive's bytes.
class ZipSource {
 public:
  virtual ~ZipSource() = default;
  virtual uint64_t size() const = 0;
  // Exactly `length` bytes from `offset`; the reader asks only for ranges inside size().
  // Failures raise LauncherException.
  virtual std::string read(uint64_t offset, size_t length) const = 0;
};

// An archive held in memory.
class ZipBytes : public ZipSource {
 public:
  explicit ZipBytes(std::string bytes) : bytes_(std::move(bytes)) {}
  uint64_t size() const override { return bytes_.size(); }
  std::string read(uint64_t offset, size_t length) const override {
    return bytes_.substr(static_cast<size_t>(offset), length);
  }

 private:
  std::string bytes_;
};

// The bytes of the entry whose name equals `name` ignoring ASCII case (jar tools look the
// manifest up so), stored or deflated, at most `maxSize` bytes unpacked; nothing when the
// archive has no such entry. A damaged archive, another compression method or a larger entry
// raise LauncherException with the reason (without the archive's name: the caller adds it).
std::optional<std::string> readZipEntry(const ZipSource& zip, const std::string& name,
                                        size_t maxSize);

}  // namespace vd::pack
