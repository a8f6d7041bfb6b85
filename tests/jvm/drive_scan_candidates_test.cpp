// What the drive scan does with the files it finds: one that another user could have put there
// is never started, and one that cannot be started fails alone, not the search.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "jvm/jvm_search.h"
#include "launch/verification.h"
#include "launch_fixture.h"
#include "os/file_trust.h"

namespace vd {
namespace {

namespace fs = std::filesystem;

// The drives are directories of the test; no registry values.
class TreeSources : public HintSources {
 public:
  os::RegistryRead readRegistryText(os::RegistryRoot, const std::string&,
                                    const std::string&) const override {
    return os::RegistryRead{os::RegistryRead::Status::kKeyNotOpened, 2, ""};
  }
  std::vector<os::LogicalDrive> logicalDrives() const override {
    return {{root + "/", os::DriveType::kFixed}};
  }
  std::string root;
};

class DriveScanCandidatesTest : public testing::LaunchTest {
 protected:
  DriveScanCandidatesTest() {
    sources.root = scratch.file("drive");
    fs::create_directories(sources.root);
    search.setHintSources(sources);
    search.addDescriptor(
        std::make_unique<JvmDescriptor>(testing::tagsOf({{"DESC", "Test JVM"},
                                                         {"JVM_EXE", "bin/java"},
                                                         {"JVM_PROPERTIES", "java.version=17..."}}),
                                        "test.jvm"));
  }

  // `text` as <drive>/<home>/bin/java with `mode`; returns the home.
  std::string java(const std::string& home, const std::string& text, mode_t mode = 0700) {
    std::string bin = sources.root + "/" + home + "/bin";
    fs::create_directories(bin);
    testing::ScratchDirectory::write(bin + "/java", text);
    chmod((bin + "/java").c_str(), mode);
    return sources.root + "/" + home;
  }
  std::vector<std::string> homesFound() {
    std::vector<JvmMatch> matches;
    search.findAllJvms(matches);
    std::vector<std::string> homes;
    for (const JvmMatch& match : matches) homes.push_back(match.home);
    std::sort(homes.begin(), homes.end());
    return homes;
  }
  bool logged(const std::string& text) const { return log().find(text) != std::string::npos; }
  bool driveTrusted() { return os::checkFileTrust(sources.root).trusted; }

  TreeSources sources;
  JvmSearch search{context()};
};

TEST_F(DriveScanCandidatesTest, AFileAnotherUserCouldHavePlantedIsNeverChecked) {
  if (!driveTrusted()) GTEST_SKIP() << "the scratch directory itself is not trusted";
  std::vector<std::string> checked;
  search.setCandidateCheck([&](JvmDescriptor& jvm, const std::string& home) {
    checked.push_back(home);
    return std::optional<JvmMatch>(JvmMatch{home, false, &jvm.tags()});
  });
  std::string good = java("good", "");
  java("open/planted", "");
  java("open/other", "");
  // Named like a java for the scan, but wanted by no jvm file: nothing to say about it.
  fs::create_directories(sources.root + "/open/case/BIN");
  testing::ScratchDirectory::write(sources.root + "/open/case/BIN/JAVA", "");
  chmod((sources.root + "/open").c_str(), 0777);

  EXPECT_EQ(std::vector<std::string>{good}, homesFound());
  EXPECT_EQ(std::vector<std::string>{good}, checked);
  EXPECT_FALSE(logged("case/BIN/JAVA")) << log();
  for (const char* home : {"planted", "other"})
    EXPECT_TRUE(logged("WARNING: Skipping " + sources.root + "/open/" + home +
                       "/bin/java, which another user could have put there: " + sources.root +
                       "/open is writable by group or others\n"))
        << log();
}

// A verification that starts each candidate for real: a script that prints the magic line.
TEST_F(DriveScanCandidatesTest, AJavaThatCannotStartFailsAloneAndTheSearchGoesOn) {
  if (!driveTrusted()) GTEST_SKIP() << "the scratch directory itself is not trusted";
  settings().launcherFile = scratch.file("setup");
  search.setCandidateCheck([&](JvmDescriptor& jvm, const std::string& home) {
    return verifyCandidate(context(), jvm, home, "", "");
  });
  const std::string passes = "#!/bin/sh\necho 1739021872\necho 17.0.9\n";
  java("not-executable", passes, 0600);
  java("empty", "", 0700);
  std::string good = java("good", passes);

  EXPECT_EQ(std::vector<std::string>{good}, homesFound());
  EXPECT_TRUE(logged("Found matching JVM at " + good)) << log();
  for (const char* home : {"not-executable", "empty"}) {
    std::string exe = sources.root + "/" + home + "/bin/java";
    EXPECT_TRUE(logged("Verifying JVM at " + exe + "\n")) << home;
  }
  // One warning per failed start, with the system's reason.
  size_t warnings = 0;
  for (size_t at = log().find("WARNING: Unable to start the JVM: CreateProcess failed  ==>  ");
       at != std::string::npos;
       at = log().find("WARNING: Unable to start the JVM: CreateProcess failed", at + 1))
    ++warnings;
  EXPECT_EQ(2u, warnings) << log();
}

}  // namespace
}  // namespace vd
#endif
