// The JVM installer's package: what a good package installs, and the packages it refuses
// before writing anything (paths leaving the destination, malformed indexes, damaged or
// truncated bytes).
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>

#include "archive/runtime_installation.h"
#include "archive/runtime_package.h"
#include "archive_builder.h"
#include "core/exceptions.h"
#include "jre_deflate.h"
#include "os/files.h"
#include "scratch_directory.h"

namespace vd {
namespace {

using testing::ArchiveFile;
using testing::ScratchDirectory;

// Builds a stored entry whose bytes are kept as they are. Its id is the zlib CRC-32 of those
// bytes, cast to int32_t, which is the form the index field takes. The default of empty bytes
// suits directories, because the installer refuses a directory that carries bytes.
ArchiveFile entry(int kind, const std::string& name, const std::string& bytes = std::string()) {
  ArchiveFile file;
  file.type = kind;
  file.name = name;
  file.bytes = bytes;
  file.id =
      static_cast<int32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
  return file;
}

// The jvm file that a valid package needs. RefusesMalformedIndexes shows that the installer
// refuses a package with no such file, with two, or with one that is not named `jvm`.
ArchiveFile jvmFile() { return entry(kRuntimeJvmFile, "jvm", "JVM_EXE: bin/java\n"); }

// The same CRC as `entry` computes, but kept unsigned, so it can be compared with the checksums
// the packer reports.
uint32_t crcOf(const std::string& bytes) {
  return static_cast<uint32_t>(
      crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

// `content` as one gzip member, as the packer stores a deflated file.
std::string gzipped(const std::string& content) {
  // The window bits come from the constant the installer shares, so the output is the gzip member
  // it expects; memLevel 8 is zlib's default.
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kRuntimeGzipWindowBits, 8,
                         Z_DEFAULT_STRATEGY),
            Z_OK);
  // The buffer is the deflate bound plus room for the gzip header, so a single `deflate(Z_FINISH)`
  // call can finish the whole member. That is why the expectation below can require Z_STREAM_END.
  std::string out(deflateBound(&z, content.size()) + kRuntimeGzipHeaderSize, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(content.data()));
  z.avail_in = static_cast<uInt>(content.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// A deflated entry of `content` whose stored bytes are `stored` (its gzip member unless
// given), with the checksum of the stored bytes as the packer writes it.
ArchiveFile deflated(int kind, const std::string& name, const std::string& content,
                     std::string stored = std::string()) {
  // Fills the entry the way the packer does. The id covers the stored, compressed bytes,
  // decompressedSize holds the inflated length, and decompressedCount says the entry unpacks to
  // one file.
  ArchiveFile file;
  file.type = kind;
  file.name = name;
  // An empty `stored` means "use gzipped(content)". So lib/empty gets a real gzip member of empty
  // content, not zero stored bytes.
  file.bytes = stored.empty() ? gzipped(content) : std::move(stored);
  file.id = static_cast<int32_t>(crcOf(file.bytes));
  file.compressed = true;
  file.decompressedCount = 1;
  file.decompressedSize = static_cast<uint32_t>(content.size());
  return file;
}

// Text that deflates well and spans several of the installer's 1 MiB pieces once inflated.
std::string modulesText() {
  // The text grows until it reaches 2,500,000 bytes. Split into 1,048,576-byte pieces, that
  // crosses two piece boundaries and ends in a third piece.
  std::string text;
  for (int i = 0; text.size() < 2500000; ++i)
    text += "module java.base v" + std::to_string(i) + "\n";
  return text;
}

// Bytes that do not deflate: a linear congruential sequence.
std::string noise(size_t size) {
  std::string bytes(size, '\0');
  uint32_t state = 12345;
  for (char& c : bytes) {
    // The state wraps modulo 2^32. Only the top byte is kept because the low bits of such a
    // generator cycle quickly, and the top bits keep the bytes too irregular for deflate to
    // shrink.
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 24);
  }
  return bytes;
}

// A valid tree with the jvm file last, so other tests can insert before `end() - 1`. conf/empty
// has nothing below it, so only its own entry can create it.
std::vector<ArchiveFile> goodEntries() {
  return {entry(kRuntimeDirectory, "bin"),
          entry(kRuntimeExecutable, "bin/java", "#!java"),
          entry(kRuntimeFile, "lib/server/libjvm.so", std::string(100000, 'j')),
          entry(kRuntimeDirectory, "conf/empty"),
          entry(kRuntimeFile, "release", "JAVA=17\n"),
          jvmFile()};
}

class RuntimePackageTest : public ::testing::Test {
 protected:
  // Every call writes to the same `installer` file, so each case in a loop replaces the package of
  // the case before it.
  std::string package(const std::string& bytes) {
    std::string path = scratch_.file("installer");
    ScratchDirectory::write(path, bytes);
    return path;
  }
  std::string package(const std::vector<ArchiveFile>& files) {
    return package(testing::buildLauncher(files).bytes);
  }
  // The destination is never created here. destinationIsEmpty accepts either a missing or an empty
  // directory, because a refusal may come before the installer creates it.
  std::string destination() const { return scratch_.file("dest"); }
  bool destinationIsEmpty() const {
    return !std::filesystem::exists(destination()) || std::filesystem::is_empty(destination());
  }
  // The message of the refusal; fails the test when the package installs.
  std::string refusal(const std::string& path) {
    try {
      installRuntimePackage(path, destination());
    } catch (const LauncherException& e) {
      return e.message();
    }
    // Without an exception the failure is recorded but the loop goes on. The empty message also
    // makes the callers' `find` checks fail.
    ADD_FAILURE() << "the package was installed";
    return std::string();
  }

  ScratchDirectory scratch_;
};

TEST_F(RuntimePackageTest, InstallsTheTreeWithItsExecutableBitsAndTheJvmFile) {
  installRuntimePackage(package(goodEntries()), destination());
  std::filesystem::path dest = destination();
  EXPECT_EQ(ScratchDirectory::read((dest / "bin" / "java").string()), "#!java");
  EXPECT_EQ(ScratchDirectory::read((dest / "lib" / "server" / "libjvm.so").string()),
            std::string(100000, 'j'));
  EXPECT_TRUE(std::filesystem::is_directory(dest / "conf" / "empty"));
  EXPECT_EQ(ScratchDirectory::read((dest / "jvm").string()), "JVM_EXE: bin/java\n");
#ifndef _WIN32
  EXPECT_TRUE(os::isExecutableFile((dest / "bin" / "java").string()));
  EXPECT_FALSE(os::isExecutableFile((dest / "release").string()));
#endif
}

TEST_F(RuntimePackageTest, RefusesPathsThatLeaveTheDestinationBeforeWritingAnything) {
  // The names cover parent references, absolute and drive-letter forms, backslash separators,
  // empty and `.` components, components ending in a space or dot, the empty name, an embedded NUL
  // and a newline. The NUL name is built with an explicit length 3 so the NUL is not cut off.
  const std::string kBadNames[] = {"../x",         "a/../../x", "..",       "/etc/passwd",
                                   "C:/Windows/x", "C:x",       "a\\..\\x", "\\x",
                                   "a//b",         "a/",        "./a",      "a/. /b",
                                   ".. /x",        "x.",        "",         std::string("a\0b", 3),
                                   "a\nb"};
  for (const std::string& name : kBadNames) {
    std::vector<ArchiveFile> files = goodEntries();
    // The bad entry comes after every good entry except the jvm file. An empty destination then
    // proves the whole index is checked before even the earlier, valid entries are written.
    files.insert(files.end() - 1, entry(kRuntimeFile, name, "escape"));  // after good entries
    std::string message = refusal(package(files));
    EXPECT_NE(message.find("The runtime package is damaged: the entry name"), std::string::npos)
        << name << ": " << message;
    // The same destination serves every name, so this also shows that no earlier case left files
    // behind.
    EXPECT_TRUE(destinationIsEmpty()) << name;
  }
}

TEST_F(RuntimePackageTest, RefusesMalformedIndexes) {
  struct Case {
    const char* what;
    std::vector<ArchiveFile> files;
    const char* message;
  };
  std::vector<ArchiveFile> twoJvmFiles = goodEntries();
  twoJvmFiles.push_back(entry(kRuntimeJvmFile, "jvm", "again"));
  // A plain file named `jvm` collides with the jvm file's path, so it is reported as the same path
  // appearing twice. `lib/x` cannot be created because `lib` is a file.
  const Case kCases[] = {
      {"unknown kind", {entry(4, "bin/java"), jvmFile()}, "has the unknown type 4"},
      {"directory with bytes", {entry(kRuntimeDirectory, "bin", "x"), jvmFile()}, "has bytes"},
      {"no jvm file", {entry(kRuntimeFile, "release", "x")}, "holds no jvm file"},
      {"two jvm files", twoJvmFiles, "is in it twice"},
      {"jvm file elsewhere",
       {entry(kRuntimeJvmFile, "bin/jvm", "x")},
       "the jvm file is named bin/jvm"},
      {"a runtime file named jvm", {entry(kRuntimeFile, "jvm", "x"), jvmFile()}, "twice"},
      {"a path twice",
       {entry(kRuntimeFile, "release", "a"), entry(kRuntimeFile, "release", "b"), jvmFile()},
       "release is in it twice"},
      {"a path below a file",
       {entry(kRuntimeFile, "lib", "a"), entry(kRuntimeFile, "lib/x", "b"), jvmFile()},
       "lib/x lies below the file lib"},
  };
  for (const Case& c : kCases) {
    std::string message = refusal(package(c.files));
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    EXPECT_TRUE(destinationIsEmpty()) << c.what;
  }
}

TEST_F(RuntimePackageTest, RefusesDamagedAndTruncatedPackagesBeforeWritingAnything) {
  testing::BuiltLauncher built = testing::buildLauncher(goodEntries());
  const std::string& bytes = built.bytes;
  // File data starts right after the builder's stub. With goodEntries the first bytes are the 6 of
  // bin/java, so dataStart + 1000 and dataStart + 5000 both fall inside libjvm.so. There the
  // original byte is 'j', so writing 'k' really changes it.
  size_t dataStart = std::string("STUB-EXECUTABLE").size();
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The index begins with a 4-byte count, then the first entry's 1-byte type and 4-byte id. So
  // indexOffset + 4 + 1 + 2 is the third byte of that id.
  const Case kCases[] = {
      {"a changed byte in a file", testing::patched(bytes, dataStart + 1000, "k")},
      {"a changed checksum", testing::patched(bytes, built.indexOffset + 4 + 1 + 2, "\x7F")},
      {"cut inside the files", bytes.substr(0, dataStart + 5000)},
      {"cut inside the index", bytes.substr(0, built.indexOffset + 30)},
      {"cut inside the trailer", bytes.substr(0, bytes.size() - 3)},
      {"only the stub", bytes.substr(0, dataStart)},
      {"empty", std::string()},
  };
  for (const Case& c : kCases) {
    std::string message = refusal(package(c.bytes));
    EXPECT_NE(message.find("The runtime package is damaged: "), std::string::npos)
        << c.what << ": " << message;
    EXPECT_TRUE(destinationIsEmpty()) << c.what;
  }
}

TEST_F(RuntimePackageTest, InstallsDeflatedEntriesBesideStoredOnes) {
  const std::string modules = modulesText();
  std::vector<ArchiveFile> files = {entry(kRuntimeDirectory, "bin"),
                                    deflated(kRuntimeExecutable, "bin/java", "#!java"),
                                    deflated(kRuntimeFile, "lib/modules", modules),
                                    deflated(kRuntimeFile, "lib/empty", ""),
                                    entry(kRuntimeFile, "release", "JAVA=17\n"),
                                    deflated(kRuntimeJvmFile, "jvm", "JVM_EXE: bin/java\n")};
  installRuntimePackage(package(files), destination());
  std::filesystem::path dest = destination();
  EXPECT_EQ(ScratchDirectory::read((dest / "lib" / "modules").string()), modules);
  EXPECT_EQ(ScratchDirectory::read((dest / "lib" / "empty").string()), "");
  EXPECT_EQ(ScratchDirectory::read((dest / "bin" / "java").string()), "#!java");
  EXPECT_EQ(ScratchDirectory::read((dest / "release").string()), "JAVA=17\n");
  EXPECT_EQ(ScratchDirectory::read((dest / "jvm").string()), "JVM_EXE: bin/java\n");
#ifndef _WIN32
  EXPECT_TRUE(os::isExecutableFile((dest / "bin" / "java").string()));
#endif
}

// What vdpack writes for a file, as it writes it, installs back to the same bytes.
TEST_F(RuntimePackageTest, TheInstallerInflatesWhatThePackerDeflates) {
  const std::string contents[] = {modulesText(), noise(1500000), std::string(), "x"};
  std::vector<ArchiveFile> files;
  for (size_t i = 0; i < std::size(contents); ++i) {
    std::string source = scratch_.file("source" + std::to_string(i));
    std::string target = scratch_.file("deflated" + std::to_string(i));
    ScratchDirectory::write(source, contents[i]);
    pack::DeflatedCopy copy = pack::deflateFile(source, target);
    EXPECT_EQ(copy.size, contents[i].size());
    EXPECT_EQ(copy.crc, crcOf(contents[i]));
    std::string stored = ScratchDirectory::read(target);
    EXPECT_EQ(copy.storedSize, stored.size());
    EXPECT_EQ(copy.storedCrc, crcOf(stored));
    files.push_back(deflated(kRuntimeFile, "f" + std::to_string(i), contents[i], stored));
  }
  files.push_back(jvmFile());
  installRuntimePackage(package(files), destination());
  for (size_t i = 0; i < std::size(contents); ++i)
    EXPECT_EQ(ScratchDirectory::read(scratch_.file("dest/f" + std::to_string(i))), contents[i]);
}

// Damage anywhere in a deflated entry is found by the checks before anything is written.
TEST_F(RuntimePackageTest, RefusesDamagedDeflatedEntriesBeforeWritingAnything) {
  const std::string modules = modulesText();
  std::vector<ArchiveFile> files = {entry(kRuntimeFile, "release", "JAVA=17\n"),
                                    deflated(kRuntimeFile, "lib/modules", modules), jvmFile()};
  testing::BuiltLauncher built = testing::buildLauncher(files);
  const std::string& bytes = built.bytes;
  // The data region holds the stub, then release's 8 bytes, then the gzip member of lib/modules.
  // So streamEnd - 8 is the first byte of that member's 8-byte trailer, where gzip keeps the
  // CRC-32.
  size_t streamStart = std::string("STUB-EXECUTABLE").size() + files[0].bytes.size();
  size_t streamEnd = streamStart + files[1].bytes.size();
  // The second index entry: after the count (4) and the first entry (type, id, length,
  // offset, name length, name, compressed flag).
  size_t secondEntry = built.indexOffset + 4 + (1 + 4 + 4 + 4 + 2 + 7 + 1);
  // The first entry takes 1+4+4+4+2+7+1 = 23 bytes, with 7 the length of `release`, so secondEntry
  // is indexOffset + 27. Skipping lib/modules' fields up to its flag, plus one more 4-byte field,
  // gives sizeField = indexOffset + 58.
  size_t sizeField = secondEntry + 1 + 4 + 4 + 4 + 2 + 11 + 1 + 4;
  std::string flipped = bytes.substr(streamStart + 5000, 1);
  // XOR with 0x10 is guaranteed to change the byte, whatever it was.
  flipped[0] = static_cast<char>(flipped[0] ^ 0x10);
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  // The two byte changes break the index id, which covers the stored bytes including the trailer,
  // so they are caught before inflating. The size case compares the index with the stream's own
  // size.
  const Case kCases[] = {
      {"a changed byte in the stream", testing::patched(bytes, streamStart + 5000, flipped),
       "lib/modules does not match its checksum."},
      {"a changed CRC-32 in the gzip trailer", testing::patched(bytes, streamEnd - 8, "\xAB"),
       "lib/modules does not match its checksum."},
      {"a wrong size in the index",
       testing::patched(bytes, sizeField, testing::bigEndian32(uint32_t(modules.size() + 1))),
       "the size of lib/modules in the index differs from its deflated stream's."},
      {"the package cut inside the stream", bytes.substr(0, streamStart + 3000),
       "The runtime package is damaged: "},
  };
  for (const Case& c : kCases) {
    std::string message = refusal(package(c.bytes));
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    EXPECT_NE(message.find("The runtime package is damaged: "), std::string::npos) << c.what;
    EXPECT_TRUE(destinationIsEmpty()) << c.what;
  }
}

// A package made wrongly, whose checksums match bytes that do not inflate to the file the
// index describes, fails while the file is inflated and leaves no partial file of it.
TEST_F(RuntimePackageTest, RefusesStreamsThatDoNotInflateToTheIndexedFile) {
  const std::string content = modulesText();
  const std::string member = gzipped(content);
  const std::string trailer = member.substr(member.size() - kRuntimeGzipTrailerSize);
  std::string badCrc = member;
  // After corrupting the trailer, `deflated` computes the id over these corrupted bytes, so the
  // index checksum still passes. The mismatch can only show up while inflating, which is the point
  // of this test.
  badCrc[badCrc.size() - 8] = static_cast<char>(badCrc[badCrc.size() - 8] ^ 1);
  std::string badBlock =
      member.substr(0, kRuntimeGzipHeaderSize) + std::string(40, '\xFF') + trailer;
  std::string shortSize = member;
  std::string longSize = member;
  uint32_t size = static_cast<uint32_t>(content.size());
  // The trailer's last 4 bytes are the little-endian uncompressed size. shortSize claims 1000 and
  // longSize claims size + 1, and each is paired below with an index size that agrees, so only the
  // inflated length can disagree.
  for (int i = 0; i < 4; ++i) {
    shortSize[shortSize.size() - 4 + i] = static_cast<char>((1000 >> (8 * i)) & 0xFF);
    longSize[longSize.size() - 4 + i] = static_cast<char>(((size + 1) >> (8 * i)) & 0xFF);
  }
  struct Case {
    const char* what;
    ArchiveFile file;
    const char* message;
  };
  ArchiveFile tooShort = deflated(kRuntimeFile, "release", content.substr(0, 1000), shortSize);
  ArchiveFile tooLong = deflated(kRuntimeFile, "release", content + "x", longSize);
  // `member + trailer` is a whole valid member followed by 8 extra bytes, so the stream ends
  // before the stored bytes do.
  const Case kCases[] = {
      {"the stream's CRC-32 differs", deflated(kRuntimeFile, "release", content, badCrc),
       "release does not match the CRC-32 of its deflated stream."},
      {"not a deflate stream", deflated(kRuntimeFile, "release", content, badBlock),
       "the deflated stream of release is invalid ("},
      {"more bytes than the index says", tooShort, "release inflates to more than"},
      {"fewer bytes than the index says", tooLong,
       "release does not have the size its deflated stream gives."},
      {"bytes after the stream", deflated(kRuntimeFile, "release", content, member + trailer),
       "release has bytes after its deflated stream."},
  };
  for (const Case& c : kCases) {
    std::string message = refusal(package({c.file, jvmFile()}));
    EXPECT_NE(message.find("The runtime package is damaged: "), std::string::npos)
        << c.what << ": " << message;
    EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    EXPECT_TRUE(destinationIsEmpty()) << c.what;
  }
}

TEST_F(RuntimePackageTest, RefusesMalformedDeflatedEntries) {
  // A deflated entry must unpack to exactly one file.
  ArchiveFile twoFiles = deflated(kRuntimeFile, "release", "x");
  twoFiles.decompressedCount = 2;
  ArchiveFile directory = entry(kRuntimeDirectory, "bin");
  directory.compressed = true;
  directory.decompressedCount = 1;
  // The seven stored bytes are fewer than a gzip header plus trailer need, so the entry is refused
  // on length alone.
  ArchiveFile tiny = deflated(kRuntimeFile, "release", "x", "1234567");
  const std::pair<ArchiveFile, const char*> kCases[] = {
      {twoFiles, "the deflated entry release unpacks to 2 files instead of 1."},
      {directory, "the directory bin is deflated."},
      {tiny, "the deflated entry release is too short to hold a gzip member."},
  };
  for (const auto& [file, expected] : kCases) {
    std::string message = refusal(package({file, jvmFile()}));
    EXPECT_NE(message.find(expected), std::string::npos) << expected << ": " << message;
    EXPECT_TRUE(destinationIsEmpty()) << expected;
  }
}

}  // namespace
}  // namespace vd
