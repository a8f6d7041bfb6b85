// Files and directories through the seam: what a path is, creating and removing, probing a file
// another process holds, listing a directory, 64-bit stream positions and temporary names.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "os/files.h"
#include "os/text.h"
#include "scratch.h"

namespace vd::os {
namespace {

using ostest::ScratchDirectory;

// Each case checks three answers for one path. The trailing-backslash form "sub\\" must give the
// same answers as "sub". "missing\\below", whose parent is missing too, still gives plain kMissing
// rather than a separate outcome. Only the attribute set through Win32 makes a file read-only, so
// only locked.txt expects readOnly.
TEST(Win32Files, PathInfoTellsFilesDirectoriesAndReadOnly) {
  ScratchDirectory scratch;
  ScratchDirectory::write(scratch.file("plain.txt"), "x");
  ScratchDirectory::write(scratch.file("locked.txt"), "x");
  ASSERT_TRUE(SetFileAttributesA(scratch.file("locked.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(CreateDirectoryA(scratch.file("sub").c_str(), nullptr));
  struct Case {
    std::string path;
    PathKind kind;
    bool readOnly;
    bool directory;
  } cases[] = {
      {scratch.file("plain.txt"), PathKind::kFile, false, false},
      {scratch.file("locked.txt"), PathKind::kFile, true, false},
      {scratch.file("sub"), PathKind::kDirectory, false, true},
      {scratch.file("sub\\"), PathKind::kDirectory, false, true},
      {scratch.file("missing"), PathKind::kMissing, false, false},
      {scratch.file("missing\\below"), PathKind::kMissing, false, false},
  };
  // The failing path is streamed into each expectation so a failure names the case.
  for (const Case& c : cases) {
    PathInfo info = pathInfo(c.path);
    EXPECT_EQ(info.kind, c.kind) << c.path;
    EXPECT_EQ(info.readOnly, c.readOnly) << c.path;
    EXPECT_EQ(isDirectory(c.path), c.directory) << c.path;
  }
}

// Each failing call is followed by lastErrorCode(), which must still hold the system's own code
// for that failure, not one the seam substitutes.
TEST(Win32Files, CreateAndRemoveLeaveTheSystemCodeOnFailure) {
  ScratchDirectory scratch;
  std::string dir = scratch.file("made");
  ASSERT_TRUE(createDirectory(dir));
  // Creating the same directory twice fails the second time with ERROR_ALREADY_EXISTS.
  EXPECT_FALSE(createDirectory(dir));
  EXPECT_EQ(lastErrorCode(), static_cast<uint32_t>(ERROR_ALREADY_EXISTS));

  std::string file = joinPath(dir, "f.txt");
  ScratchDirectory::write(file, "x");
  // The directory still holds f.txt, so removal fails with ERROR_DIR_NOT_EMPTY; the file has to go
  // before the final removal can succeed.
  EXPECT_FALSE(removeDirectory(dir));
  EXPECT_EQ(lastErrorCode(), static_cast<uint32_t>(ERROR_DIR_NOT_EMPTY));

  // A read-only file stays until its attribute is cleared.
  ASSERT_TRUE(SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY));
  // The failure is reported as ERROR_ACCESS_DENIED, not as a code of its own for read-only files.
  EXPECT_FALSE(removeFile(file));
  EXPECT_EQ(lastErrorCode(), static_cast<uint32_t>(ERROR_ACCESS_DENIED));
  ASSERT_TRUE(clearReadOnly(file));
  EXPECT_FALSE(pathInfo(file).readOnly);
  EXPECT_TRUE(removeFile(file));
  EXPECT_EQ(pathInfo(file).kind, PathKind::kMissing);
  // A second removal of the same file fails with ERROR_FILE_NOT_FOUND, and clearReadOnly on a
  // missing file returns false as well.
  EXPECT_FALSE(removeFile(file));
  EXPECT_EQ(lastErrorCode(), static_cast<uint32_t>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(clearReadOnly(file));

  // Only now is the directory empty, so this removal succeeds.
  EXPECT_TRUE(removeDirectory(dir));
  EXPECT_EQ(pathInfo(dir).kind, PathKind::kMissing);
}

// A missing file and a file under a missing directory ("no dir") both give kMissing. Only a file
// another handle holds exclusively gives kInUse.
TEST(Win32Files, ProbeSeesAFileHeldOpenByAnother) {
  ScratchDirectory scratch;
  std::string file = scratch.file("held.txt");
  ScratchDirectory::write(file, "x");
  EXPECT_EQ(probeFileForReading(file), ProbeResult::kOpened);
  EXPECT_EQ(probeFileForReading(scratch.file("missing.txt")), ProbeResult::kMissing);
  EXPECT_EQ(probeFileForReading(scratch.file("no dir\\missing.txt")), ProbeResult::kMissing);

  // Share mode 0 refuses every other open while this handle lives, so the probe's own open is
  // expected to be reported as kInUse.
  HANDLE holder = CreateFileA(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  EXPECT_EQ(probeFileForReading(file), ProbeResult::kInUse);
  // The holder is closed before the next probe, otherwise it would still see kInUse.
  CloseHandle(holder);
  // The probe itself holds nothing: a second probe and a removal go through.
  EXPECT_EQ(probeFileForReading(file), ProbeResult::kOpened);
  EXPECT_TRUE(removeFile(file));
}

// The entries are sorted before comparing, so the system's order does not matter. "." and ".." are
// expected as directories. sub\\inner.txt must not appear: the listing covers one level only.
TEST(Win32Files, DirectoryListingNamesEveryEntryOnce) {
  ScratchDirectory scratch;
  ScratchDirectory::write(scratch.file("a.txt"), "a");
  ScratchDirectory::write(scratch.file("with blank.txt"), "b");
  ASSERT_TRUE(CreateDirectoryA(scratch.file("sub").c_str(), nullptr));
  ScratchDirectory::write(scratch.file("sub\\inner.txt"), "i");

  DirectoryListing listing(scratch.path());
  ASSERT_TRUE(listing.isOpen());
  std::vector<std::pair<std::string, bool>> entries;
  DirectoryEntry entry;
  DirectoryListing::Step step;
  // The loop stops at the first step that is not kEntry; the check after it requires that step to
  // be kEnd rather than an error.
  while ((step = listing.next(entry)) == DirectoryListing::Step::kEntry)
    entries.emplace_back(entry.name, entry.directory);
  EXPECT_EQ(step, DirectoryListing::Step::kEnd);
  std::sort(entries.begin(), entries.end());
  std::vector<std::pair<std::string, bool>> expected = {
      {".", true}, {"..", true}, {"a.txt", false}, {"sub", true}, {"with blank.txt", false}};
  EXPECT_EQ(entries, expected);
  // After the end the listing stays ended.
  EXPECT_EQ(listing.next(entry), DirectoryListing::Step::kEnd);

  // With the trailing backslash, the system may report either code for a missing directory, so
  // both are accepted. next() on a listing that never opened gives kEnd immediately.
  DirectoryListing missing(scratch.file("missing\\"));
  EXPECT_FALSE(missing.isOpen());
  EXPECT_TRUE(missing.error() == ERROR_PATH_NOT_FOUND || missing.error() == ERROR_FILE_NOT_FOUND)
      << missing.error();
  EXPECT_EQ(missing.next(entry), DirectoryListing::Step::kEnd);
}

// Ten bytes are written; seeking -3 from the end gives position 10 - 3 = 7, so the next character
// read is '7'.
TEST(Win32Files, StreamsHave64BitPositions) {
  ScratchDirectory scratch;
  std::string path = scratch.file("data.bin");
  {
    // The inner block ends the writer's lifetime before the same path is opened for reading.
    UniqueFile out = openFile(path, "wb");
    ASSERT_TRUE(out);
    std::fputs("0123456789", out.get());
  }
  UniqueFile in = openFile(path, "rb");
  ASSERT_TRUE(in);
  EXPECT_EQ(fileSize(in.get()), 10);
  ASSERT_TRUE(seekFile(in.get(), -3, SEEK_END));
  EXPECT_EQ(tellFile(in.get()), 7);
  EXPECT_EQ(std::fgetc(in.get()), '7');
  // Beyond 4 GB, where a 32-bit position would wrap; nothing is written there.
  const int64_t beyond = (int64_t{5} << 30) + 17;
  // Seeking past the end of a stream opened for reading succeeds without growing the file, as the
  // unchanged size of 10 shows.
  ASSERT_TRUE(seekFile(in.get(), beyond, SEEK_SET));
  EXPECT_EQ(tellFile(in.get()), beyond);
  // A negative absolute position is refused.
  EXPECT_FALSE(seekFile(in.get(), -1, SEEK_SET));
  EXPECT_EQ(fileSize(in.get()), 10);
  // For a missing file, openFile returns an object that tests false.
  EXPECT_FALSE(openFile(scratch.file("missing.bin"), "rb"));
}

// The short form must name the same file; for a file that does not exist the result is an empty
// string.
TEST(Win32Files, ShortPathsNameTheSameFile) {
  ScratchDirectory scratch;
  std::string file = scratch.file("a rather long file name.text");
  ScratchDirectory::write(file, "x");
  std::string shortPath = systemShortPath(file);
  ASSERT_FALSE(shortPath.empty());
  EXPECT_EQ(pathInfo(shortPath).kind, PathKind::kFile) << shortPath;
  EXPECT_EQ(systemShortPath(scratch.file("missing.txt")), "");
}

// "wb" creates the file. Then "w" truncates it: the 16 bytes of "first and longer" are gone, and
// only "a\r\n" is read back. Rejected opens never leave a stream. A device (NUL) or a directory
// gives kNotRegularFile in either mode. A missing file or missing parent gives kFailed with errno
// ENOENT.
TEST(Win32Files, GuardedOpenUsesOnlyRegularFilesOnADisk) {
  ScratchDirectory scratch;
  std::string file = scratch.file("app.jar");
  GuardedFile created = openRegularFile(file, "wb");
  ASSERT_EQ(created.outcome, GuardedOpen::kOpened);
  std::fputs("first and longer", created.file.get());
  // Resetting closes the stream so the next open sees what was written.
  created.file.reset();
  GuardedFile rewritten = openRegularFile(file, "w");
  ASSERT_EQ(rewritten.outcome, GuardedOpen::kOpened);
  std::fputs("a\n", rewritten.file.get());  // text mode: a CR goes in front of the LF
  rewritten.file.reset();
  GuardedFile read = openRegularFile(file, "rb");
  ASSERT_EQ(read.outcome, GuardedOpen::kOpened);
  char text[32] = {};
  // The read asks for 32 bytes and gets 3, which shows the earlier, longer content was truncated.
  EXPECT_EQ(std::fread(text, 1, sizeof text, read.file.get()), 3u);
  EXPECT_STREQ(text, "a\r\n");
  read.file.reset();

  ASSERT_TRUE(CreateDirectoryA(scratch.file("dir").c_str(), nullptr));
  struct Case {
    std::string path;
    const char* mode;
    GuardedOpen outcome;
  } cases[] = {
      {"NUL", "wb", GuardedOpen::kNotRegularFile},
      {scratch.file("dir"), "wb", GuardedOpen::kNotRegularFile},
      {scratch.file("dir"), "r", GuardedOpen::kNotRegularFile},
      {scratch.file("missing.txt"), "r", GuardedOpen::kFailed},
      {scratch.file("no-dir\\x.jar"), "wb", GuardedOpen::kFailed},
  };
  for (const Case& c : cases) {
    GuardedFile opened = openRegularFile(c.path, c.mode);
    EXPECT_EQ(opened.outcome, c.outcome) << c.path << " " << c.mode;
    EXPECT_FALSE(opened.file) << c.path;
    if (c.outcome == GuardedOpen::kFailed) {
      EXPECT_EQ(opened.errorNumber, ENOENT) << c.path;
    }
  }
}

// The temp path ends with a backslash and is an existing directory. Three calls must give three
// distinct names, each an empty file whose name is the directory plus "LRE" and ends in ".tmp". A
// missing directory fails with a nonzero code that is not counted as transient, while
// ERROR_ACCESS_DENIED is.
TEST(Win32Files, TempNamesAreNewEmptyFiles) {
  std::string temp = systemTempPath();
  ASSERT_FALSE(temp.empty());
  EXPECT_EQ(temp.back(), '\\');
  EXPECT_TRUE(isDirectory(temp)) << temp;

  ScratchDirectory scratch;
  std::set<std::string> names;
  for (int i = 0; i < 3; ++i) {
    std::optional<std::string> name = createUniqueFile(scratch.path(), "LRE");
    ASSERT_TRUE(name);
    // rfind with position 0 only matches at the start, so a result of 0 means the name begins with
    // that prefix.
    EXPECT_EQ(name->rfind(scratch.path() + "LRE", 0), 0u) << *name;
    EXPECT_EQ(name->substr(name->size() - 4), ".tmp") << *name;
    UniqueFile made = openFile(*name, "rb");
    ASSERT_TRUE(made) << *name;
    EXPECT_EQ(fileSize(made.get()), 0);
    names.insert(*name);
  }
  EXPECT_EQ(names.size(), 3u);

  EXPECT_FALSE(createUniqueFile(scratch.file("missing"), "LRE"));
  EXPECT_NE(lastErrorCode(), 0u);
  EXPECT_FALSE(isTransientTempNameError(lastErrorCode()));
  EXPECT_TRUE(isTransientTempNameError(ERROR_ACCESS_DENIED));
}

}  // namespace
}  // namespace vd::os
