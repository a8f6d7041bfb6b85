/*
 * Tests os::checkFileTrust against real trees built under a scratch directory, on POSIX systems
 * only. Own files in private or shared trees pass. The checker fails, with a reason naming the
 * offending path, on a group- or other-writable directory along the path, on a link through one,
 * on a missing entry, a non-directory, a link loop, or another user's entry in a sticky directory.
 * The fixture's helpers make directories, java files and symbolic links with chosen modes. Each
 * case builds its tree only when it runs, and its verdict and reason are compared.
 */
#include "os/file_trust.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "scratch_directory.h"

namespace vd {
namespace {

namespace fs = std::filesystem;

// Owned by neither root nor the test: the uid of "nobody" on Debian.
constexpr uid_t kOtherUser = 65534;

class FileTrustTest : public ::testing::Test {
 protected:
  // A directory with `mode`, made below the scratch directory (parents 0700).
  std::string dir(const std::string& relative, mode_t mode = 0700) const {
    std::string path = scratch.file(relative);
    fs::create_directories(path);
    chmod(path.c_str(), mode);
    return path;
  }
  // A java file with `mode` below `home`, its bin directory 0700.
  std::string java(const std::string& home, mode_t mode = 0700) const {
    std::string bin = home + "/bin";
    fs::create_directories(bin);
    // The bin directory is forced to 0700, so only the home's mode and the java's mode vary
    // between cases.
    chmod(bin.c_str(), 0700);
    std::string path = bin + "/java";
    testing::ScratchDirectory::write(path, "#!/bin/sh\n");
    chmod(path.c_str(), mode);
    return path;
  }
  std::string link(const std::string& target, const std::string& relative) const {
    std::string path = scratch.file(relative);
    fs::create_directories(fs::path(path).parent_path());
    fs::create_symlink(target, path);
    return path;
  }

  testing::ScratchDirectory scratch;
};

TEST_F(FileTrustTest, OwnersAndWritableDirectoriesAlongThePath) {
  if (!os::checkFileTrust(scratch.path().string()).trusted)
    GTEST_SKIP() << scratch.path() << " itself is not trusted (its parents' owners or modes)";
  // Giving entries to another user with lchown needs root, so cases marked rootOnly are skipped
  // otherwise.
  bool root = geteuid() == 0;
  struct Case {
    std::string what;
    std::function<std::string()> make;  // the path to check
    bool trusted;
    std::string reason;  // part of the reason given
    bool rootOnly = false;
  } cases[] = {
      {"own file in a 0700 tree", [&] { return java(dir("own")); }, true, ""},
      {"own file, 0755 tree", [&] { return java(dir("open", 0755), 0755); }, true, ""},
      {"group-writable directory above",
       [&] {
         std::string path = java(dir("group/jdk", 0755));
         // create_directories gave "group" default modes, and dir only set "group/jdk". This call
         // makes the parent group-writable after the fact.
         chmod(scratch.file("group").c_str(), 0770);
         return path;
       },
       false, "/group is writable by group or others"},
      {"other-writable directory above", [&] { return java(dir("world", 0707)); }, false,
       "/world is writable by group or others"},
      {"the java itself group-writable", [&] { return java(dir("gw"), 0770); }, false,
       "/gw/bin/java is writable by group or others"},
      {"own entry in a sticky world-writable directory",
       [&] { return java(dir("sticky", 01777) + "/mine"); }, true, ""},
      {"link in a trusted directory into an untrusted one",
       [&] { return link(java(dir("planted", 0777)), "safe/bin-java"); }, false,
       "/planted is writable by group or others"},
      {"link in an untrusted directory to a trusted java",
       [&] {
         std::string path = link(java(dir("real")), "open-dir/java");
         // The chmod runs after the link is made, so the untrusted part is the link's own
         // directory, not its target.
         chmod(scratch.file("open-dir").c_str(), 0777);
         return path;
       },
       false, "/open-dir is writable by group or others"},
      {"relative link with ..",
       [&] {
         java(dir("rel/real"));
         // A relative target resolves from the link's directory, rel/x. So ../real/bin/java
         // reaches rel/real/bin/java, a trusted file.
         return link("../real/bin/java", "rel/x/java");
       },
       true, ""},
      {"missing file", [&] { return scratch.file("none/bin/java"); }, false, "cannot be examined"},
      {"a file on the way", [&] { return java(dir("plain")) + "/more"; }, false,
       "is not a directory"},
      {"a loop of links",
       [&] {
         // Each link names the other, so resolution never ends and the checker stops at its limit
         // of links.
         link("loop-b", "loop-a");
         return link("loop-a", "loop-b");
       },
       false, "more than 40 symbolic links"},
      {"another user's entry in a sticky directory",
       [&] {
         std::string home = dir("sticky2", 01777) + "/theirs";
         std::string path = java(home);
         // lchown changes the entries themselves, including the java file, while the sticky parent
         // stays the test's.
         for (const std::string& p : {home, home + "/bin", path})
           lchown(p.c_str(), kOtherUser, kOtherUser);
         return path;
       },
       false, "/sticky2/theirs is owned by user 65534", true},
      {"another user's link in a sticky directory",
       [&] {
         std::string path = link(java(dir("target")), "sticky3/java");
         chmod(scratch.file("sticky3").c_str(), 01777);
         // Only the link is another user's; its target is the test's own trusted java.
         lchown(path.c_str(), kOtherUser, kOtherUser);
         return path;
       },
       false, "/sticky3/java is owned by user 65534", true},
  };
  for (const Case& c : cases) {
    if (c.rootOnly && !root) continue;
    std::string path = c.make();
    os::FileTrust trust = os::checkFileTrust(path);
    EXPECT_EQ(c.trusted, trust.trusted) << c.what << ": " << path << ": " << trust.reason;
    // A trusted path must give an empty reason; an untrusted one need only contain the expected
    // fragment.
    if (c.trusted)
      EXPECT_EQ("", trust.reason) << c.what;
    else
      EXPECT_NE(std::string::npos, trust.reason.find(c.reason))
          << c.what << ": [" << trust.reason << "] lacks [" << c.reason << "]";
  }
}

TEST_F(FileTrustTest, ARelativePathIsCheckedFromTheCurrentDirectory) {
  if (!os::checkFileTrust(scratch.path().string()).trusted)
    GTEST_SKIP() << scratch.path() << " itself is not trusted";
  java(dir("here"));
  fs::path before = fs::current_path();
  // The current directory is process-wide. EXPECT failures do not return early, so the restore at
  // the end always runs.
  fs::current_path(scratch.path());
  EXPECT_TRUE(os::checkFileTrust("here/bin/java").trusted);
  // The . and .. components are resolved, so this path reaches the same trusted file.
  EXPECT_TRUE(os::checkFileTrust("./here/../here/bin/java").trusted);
  // Opening "here" to everyone must turn the same relative lookup untrusted.
  chmod(scratch.file("here").c_str(), 0777);
  EXPECT_FALSE(os::checkFileTrust("here/bin/java").trusted);
  fs::current_path(before);
}

}  // namespace
}  // namespace vd
#endif
