// Finding a program on PATH and the full path of a file through the seam, and the path forms
// the hints tell apart.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "os/path_forms.h"
#include "os/process.h"
#include "os/program_location.h"
#include "scratch.h"

namespace vd::os {
namespace {

// Sets PATH for one test and puts the old value back.
class PathVariable {
 public:
  // The old PATH is read before it is replaced; an empty optional unsets the variable.
  explicit PathVariable(const std::optional<std::string>& value)
      : saved_(getEnvironmentVariable("PATH")) {
    setEnvironmentVariable("PATH", value);
  }
  // An absent saved value goes back as an empty optional, so a PATH that was unset before the test
  // is unset again afterwards.
  ~PathVariable() { setEnvironmentVariable("PATH", saved_); }

 private:
  std::optional<std::string> saved_;
};

class Win32ProgramLocation : public ::testing::Test {
 protected:
  // Directory a stays empty, while b and c both hold java.exe, so only the search order decides
  // which one is found.
  void SetUp() override {
    CreateDirectoryA(scratch.file("a").c_str(), nullptr);
    CreateDirectoryA(scratch.file("b").c_str(), nullptr);
    CreateDirectoryA(scratch.file("c").c_str(), nullptr);
    ostest::ScratchDirectory::write(scratch.file("b\\java.exe"), "MZ");
    ostest::ScratchDirectory::write(scratch.file("c\\java.exe"), "MZ");
  }
  ostest::ScratchDirectory scratch;
};

// With a;b;c the file in b wins over the one in c. An unknown name or an empty name gives nullopt.
// A PATH that names only the empty directory finds nothing, not even a system DLL, and an unset
// PATH finds nothing either.
TEST_F(Win32ProgramLocation, TheFirstPathDirectoryHoldingTheNameWins) {
  {
    PathVariable path(scratch.file("a") + ";" + scratch.file("b") + ";" + scratch.file("c"));
    EXPECT_EQ(findOnSearchPath("java.exe"), scratch.file("b\\java.exe"));
    EXPECT_EQ(findOnSearchPath("javaw.exe"), std::nullopt);
    EXPECT_EQ(findOnSearchPath(""), std::nullopt);
  }
  {
    // Not the launcher's own directory nor the system's: only PATH.
    PathVariable path(scratch.file("a"));
    EXPECT_EQ(findOnSearchPath("java.exe"), std::nullopt);
    EXPECT_EQ(findOnSearchPath("kernel32.dll"), std::nullopt);
  }
  PathVariable unset(std::nullopt);
  EXPECT_EQ(findOnSearchPath("java.exe"), std::nullopt);
}

// ".." and "." segments are collapsed to the plain full path, and a file that does not exist
// yields nullopt.
TEST_F(Win32ProgramLocation, ResolvedPathIsTheFullPathOfAnExistingFile) {
  EXPECT_EQ(resolvedPath(scratch.file("a\\..\\b\\.\\java.exe")), scratch.file("b\\java.exe"));
  EXPECT_EQ(resolvedPath(scratch.file("a\\missing.exe")), std::nullopt);
}

// Only a leading backslash counts as anchored at the drive root, so "/Java" does not. Drive-letter
// paths with either slash and UNC paths with either slash are fully qualified. Drive-relative
// "C:Java", a bare "C:" and a digit before the colon are neither.
TEST(Win32PathForms, AnchoredAndFullyQualifiedPaths) {
  struct Case {
    const char* path;
    bool atDriveRoot;
    bool fullyQualified;
  } cases[] = {
      {"\\Java\\jre", true, false},
      {"\\", true, false},
      {"C:\\Java", false, true},
      {"c:/Java", false, true},
      {"\\\\server\\share\\jre", false, true},
      {"//server/share", false, true},
      {"C:Java", false, false},
      {"C:", false, false},
      {"jre", false, false},
      {"", false, false},
      {"/Java", false, false},
      {"1:\\x", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(startsAtDriveRoot(c.path), c.atDriveRoot) << c.path;
    EXPECT_EQ(isFullyQualifiedPath(c.path), c.fullyQualified) << c.path;
  }
  // Names are expected to compare without regard to case on this platform.
  EXPECT_TRUE(kNamesIgnoreCase);
}

}  // namespace
}  // namespace vd::os
