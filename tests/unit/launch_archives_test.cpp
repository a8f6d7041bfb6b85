// The embedded archives a launch command uses: class path archives and the application archive.
#include <gtest/gtest.h>

#include <filesystem>

#include "archive_builder.h"
#include "embedded/launcher_archive.h"
#include "launch/launch_script.h"
#include "launch_fixture.h"

namespace vd {
namespace {

namespace fs = std::filesystem;
using testing::jvmOf;
using testing::ScratchDirectory;
using testing::tagsOf;

class LaunchArchivesTest : public testing::LaunchTest {
 protected:
  // Writes a launcher built from the given archive entries into scratch and opens its embedded
  // archive, so later builds can extract from it.
  void openLauncherWith(const std::vector<testing::ArchiveFile>& files) {
    settings().launcherFile = scratch.file("launcher");
    ScratchDirectory::write(settings().launcherFile, testing::buildLauncher(files).bytes);
    context().openArchive(false);
  }
  // Builds the command text for a template against a descriptor with a ';'-separated -cp option;
  // archives=false builds it the way a verification command is built.
  std::string build(const std::string& command, bool archives = true,
                    testing::TagPairs jvmTags = {{"CLASSPATH", " -cp "},
                                                 {"CLASSPATH_SEPARATOR", ";"}}) {
    LaunchScript script(command, true, archives, context());
    return script.buildCommand(jvmOf(jvmTags));
  }
  // The extracted file at `path`, which must lie in a directory of its own below the
  // temporary directory.
  std::string extracted(const std::string& path) const {
    EXPECT_EQ(fs::path(tempRoot()), fs::path(path).parent_path().parent_path()) << path;
    return ScratchDirectory::read(path);
  }
};

// The expected shape is ' -cp first.jar;"<lib1>";"<lib2>"': the given jar first, then each class
// path archive quoted, in launcher order, with the application archive left out.
TEST_F(LaunchArchivesTest, ClassPathArchivesAreExtractedAndQuoted) {
  openLauncherWith({{ClassPathArchive, 1, "lib1.jar", "L1"},
                    {ApplicationArchive, 2, "app.jar", "A"},
                    {ClassPathArchive, 3, "lib2.jar", "L2"}});
  std::string option = build(R"(%CP%("first.jar"))");
  ASSERT_TRUE(option.starts_with(" -cp first.jar;\"")) << option;
  size_t split = option.find("\";\"");
  ASSERT_NE(std::string::npos, split) << option;
  // 16 is the length of ' -cp first.jar;"', so lib1 runs from there to the '";"' split, and lib2
  // starts 3 characters later and loses the closing quote.
  std::string lib1 = option.substr(16, split - 16);
  std::string lib2 = option.substr(split + 3, option.size() - split - 4);
  EXPECT_EQ("L1", extracted(lib1));
  EXPECT_EQ("L2", extracted(lib2));
  EXPECT_EQ("lib2.jar", fs::path(lib2).filename());
}

// The variable is cleared first, so the bare, unquoted path read back can only come from this
// build.
TEST_F(LaunchArchivesTest, EnvironmentFormTakesArchivesUnquoted) {
  setEnv("VD_ARCHIVES_CP", std::nullopt);
  openLauncherWith({{ClassPathArchive, 1, "lib1.jar", "L1"}});
  build("%CP%()", true, {{"USE_CP_ENV_VAR", "1"}, {"CP_ENV_VAR", "VD_ARCHIVES_CP"}});
  std::string value = os::getEnvironmentVariable("VD_ARCHIVES_CP").value_or("");
  EXPECT_EQ("L1", extracted(value));
}

TEST_F(LaunchArchivesTest, VerificationCommandsLeaveTheArchivesOut) {
  openLauncherWith({{ClassPathArchive, 1, "lib1.jar", "L1"}});
  EXPECT_EQ(" -cp v.jar", build(R"(%CP%("v.jar"))", false));
  // Nothing was extracted, so the temporary root stays empty.
  EXPECT_TRUE(fs::is_empty(tempRoot()));
}

// Of two application archives, the later one is extracted, and once found, the same path comes
// back even when a file beside the launcher is named.
TEST_F(LaunchArchivesTest, ApplicationArchiveIsTheLastOneAndFoundOnce) {
  openLauncherWith({{ApplicationArchive, 1, "app1.jar", "A1"},
                    {ApplicationArchive, 2, "app2.jar", "A2"}});
  std::string path = build("%APPLICATION_ARCHIVE%()");
  EXPECT_EQ("app2.jar", fs::path(path).filename());
  EXPECT_EQ("A2", extracted(path));
  writeBeside("other.jar", "O");
  EXPECT_EQ(path, build(R"(%APPLICATION_ARCHIVE%("other.jar"))"));
  EXPECT_EQ(path, build("%APPLICATION_ARCHIVE%()"));
}

// Without an embedded one, the named file beside the launcher is copied into its own temporary
// directory under its file name. A missing file gives an empty string, and after one copy any
// later name returns the same path.
TEST_F(LaunchArchivesTest, ApplicationArchiveBesideTheLauncherIsCopied) {
  EXPECT_EQ("", build(R"(%APPLICATION_ARCHIVE%("app.jar"))"));
  std::string big(10000, 'x');  // more than one copy block
  fs::create_directories(scratch.file("dist"));
  writeBeside("dist/app.jar", big);
  std::string path = build(R"(%APPLICATION_ARCHIVE%("dist/app.jar"))");
  EXPECT_EQ("app.jar", fs::path(path).filename());
  EXPECT_EQ(big, extracted(path));
  EXPECT_EQ(path, build(R"(%APPLICATION_ARCHIVE%("else.jar"))"));
}

}  // namespace
}  // namespace vd
