#include "pack_writer.h"

#include <cstdio>
#include <limits>
#include <vector>

#include "archive/archive_format.h"
#include "brand_stub.h"
#include "core/exceptions.h"
#include "os/files.h"
#include "pack_check.h"
#include "pack_paths.h"

namespace vd::pack {
namespace {

constexpr uint64_t kMaxArchivePosition = std::numeric_limits<uint32_t>::max();

// Writes to `path`, a file beside the output; messages name the output, `shownPath`, which is
// the path the user gave.
class LauncherWriter {
 public:
  LauncherWriter(const std::string& path, const std::string& shownPath) : path_(shownPath) {
    file_ = os::openFile(path, "wb");
    if (!file_) throw LauncherException("cannot write " + shownPath);
  }

  uint64_t position() const { return written_; }

  void write(const std::string& bytes) { write(bytes.data(), bytes.size()); }
  void write(const char* bytes, size_t count) {
    if (std::fwrite(bytes, 1, count, file_.get()) != count)
      throw LauncherException("cannot write " + path_);
    written_ += count;
  }

  // Appends the file from `skipped` bytes on and returns the length appended.
  uint64_t append(const std::string& source, int64_t skipped = 0) {
    os::UniqueFile in = os::openFile(source, "rb");
    if (!in) throw LauncherException("cannot open " + source);
    if (skipped > 0 && !os::seekFile(in.get(), skipped, SEEK_SET))
      throw LauncherException("cannot read " + source);
    std::vector<char> buffer(1 << 20);
    uint64_t total = 0;
    while (size_t got = std::fread(buffer.data(), 1, buffer.size(), in.get())) {
      write(buffer.data(), got);
      total += got;
    }
    if (std::ferror(in.get())) throw LauncherException("cannot read " + source);
    return total;
  }

  void close() {
    if (std::fclose(file_.release()) != 0) throw LauncherException("cannot write " + path_);
  }

 private:
  std::string path_;
  os::UniqueFile file_;
  uint64_t written_ = 0;
};

// Offsets and lengths in the index are 32-bit.
void checkPosition(uint64_t value, const std::string& what) {
  if (value > kMaxArchivePosition)
    throw LauncherException(what + " lies beyond 4 GiB, which the file index cannot describe");
}

FileIndexEntry appendFile(LauncherWriter& writer, const PackPlan& plan, const PackFile& file) {
  FileIndexEntry entry;
  entry.type = file.type;
  entry.fileId = file.fileId;
  entry.name = file.name;
  entry.compressed = file.compressed;
  entry.decompressedCount = file.decompressedCount;
  entry.decompressedSize = file.decompressedSize;
  uint64_t offset = writer.position();
  // A file without a path has no bytes: a directory of a JVM installer's package.
  uint64_t length =
      file.path.empty() ? 0 : writer.append(file.path, skippedLeadingBytes(plan, file));
  checkPosition(offset + length, file.path);
  entry.offset = static_cast<uint32_t>(offset);
  entry.length = static_cast<uint32_t>(length);
  return entry;
}

// Written beside the output and renamed over it at the end, so that a failure leaves no half
// launcher behind and the stub may be the output itself.
void writeArchive(const PackPlan& plan, const std::string& partial) {
  LauncherWriter writer(partial, plan.out);
  if (plan.branding.empty()) {
    writer.append(plan.stub);
  } else {
    // The stub is read whole and branded in memory; its file stays as it is.
    std::vector<uint8_t> stub = brandStubFile(plan.stub, plan.branding, baseName(plan.out));
    writer.write(reinterpret_cast<const char*>(stub.data()), stub.size());
  }
  std::vector<FileIndexEntry> entries;
  for (const PackFile& file : plan.files) entries.push_back(appendFile(writer, plan, file));
  uint64_t indexOffset = writer.position();
  checkPosition(indexOffset, "the file index");
  writer.write(encodeFileIndex(entries));
  writer.write(encodeTrailer(plan.kind, static_cast<uint32_t>(indexOffset)));
  writer.write(std::string(plan.tailBytes, '\0'));
  writer.close();
}

// A missing directory is the user's mistake, named as such rather than through the name of
// the file written beside the output.
void requireOutputDirectory(const std::string& out) {
  const std::string directory = directoryOf(out);
  if (!directory.empty() && !os::isDirectory(directory))
    throw LauncherException("cannot write " + out + ": the directory " + directory +
                            " does not exist");
}

}  // namespace

void writeLauncher(const PackPlan& plan, std::FILE* warnings) {
  if (plan.checked)
    for (const std::string& warning : checkPlan(plan))
      if (warnings) std::fprintf(warnings, "vdpack: %s\n", warning.c_str());
  requireOutputDirectory(plan.out);
  const std::string partial = plan.out + ".vdpack-part";
  try {
    writeArchive(plan, partial);
  } catch (const LauncherException&) {
    std::remove(partial.c_str());
    throw;
  }
  os::copyFilePermissions(plan.stub, partial);
  std::remove(plan.out.c_str());
  if (std::rename(partial.c_str(), plan.out.c_str()) != 0) {
    std::remove(partial.c_str());
    throw LauncherException("cannot write " + plan.out);
  }
}

}  // namespace vd::pack
