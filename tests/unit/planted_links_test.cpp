// Names someone else planted where the launcher writes: links, hard links, FIFOs and
// directories at the target are refused, and what they point at stays as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "archive_builder.h"
#include "core/exceptions.h"
#include "core/process_wide.h"
#include "embedded/embedded_files.h"
#include "embedded/run_context.h"
#include "os/files.h"
#include "platform/guarded_files.h"
#include "scratch_directory.h"

namespace vd {
namespace {

namespace fs = std::filesystem;
using testing::ArchiveFile;
using testing::buildLauncher;
using testing::ScratchDirectory;

// Runs the work and returns the message of a thrown LauncherException, or "no failure" when the
// work returns normally, so tests can compare refusal texts as plain strings; exceptions of other
// types pass through.
std::string failure(const std::function<void()>& work) {
  try {
    work();
  } catch (const LauncherException& e) {
    return e.message();
  }
  return "no failure";
}

class PlantedLinksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process-wide state is reset here and again in TearDown, so each test starts and ends in the
    // same state whatever order the tests run in.
    resetProcessWide();
    fs::create_directories(dir());
    // The victim lies outside the shared directory; plants point at it, and expectVictimUntouched
    // checks afterwards that it still reads "victim".
    ScratchDirectory::write(victim(), "victim");
  }
  void TearDown() override { resetProcessWide(); }

  std::string dir() const { return scratch.file("shared"); }
  std::string target() const { return scratch.file("shared/app.jar"); }
  std::string victim() const { return scratch.file("victim.txt"); }
  // This name is never created; the dangling symlink points at it, so a write that followed the
  // link would make it appear.
  std::string dangling() const { return scratch.file("not-yet.txt"); }

  // What can be planted at the target, and the outcome openRegularFile gives for writing.
  struct Plant {
    const char* what;
    std::function<void()> make;
    os::GuardedOpen writing;
    // The expected outcome for "rb". A hard link is the one plant whose reading and writing
    // outcomes differ: reading through it gives kOpened, while writing is refused with
    // kOtherNames.
    os::GuardedOpen reading;
  };
  // The lambdas capture this by reference and compute their paths when make is called, so they
  // stay valid only while the fixture is alive.
  std::vector<Plant> plants() {
    return {
        {"symlink to a file", [&] { fs::create_symlink(victim(), target()); },
         os::GuardedOpen::kLink, os::GuardedOpen::kLink},
        {"dangling symlink", [&] { fs::create_symlink(dangling(), target()); },
         os::GuardedOpen::kLink, os::GuardedOpen::kLink},
        {"symlink to a directory", [&] { fs::create_directory_symlink(scratch.path(), target()); },
         os::GuardedOpen::kLink, os::GuardedOpen::kLink},
        {"hard link", [&] { fs::create_hard_link(victim(), target()); },
         os::GuardedOpen::kOtherNames, os::GuardedOpen::kOpened},
        {"FIFO", [&] { ASSERT_EQ(mkfifo(target().c_str(), 0600), 0); },
         os::GuardedOpen::kNotRegularFile, os::GuardedOpen::kNotRegularFile},
        {"directory", [&] { fs::create_directory(target()); }, os::GuardedOpen::kNotRegularFile,
         os::GuardedOpen::kNotRegularFile},
    };
  }
  void clearTarget() {
    fs::remove_all(target());
    // symlink_status is used so that a dangling link left at the target still counts as existing.
    // Each plant is therefore made on a name that is truly empty, and remove_all deletes a link
    // itself rather than what it points at.
    ASSERT_FALSE(fs::exists(fs::symlink_status(target())));
  }
  void expectVictimUntouched(const char* what) {
    EXPECT_EQ(ScratchDirectory::read(victim()), "victim") << what;
    // A write that followed the dangling symlink would have created not-yet.txt.
    EXPECT_FALSE(fs::exists(fs::symlink_status(dangling()))) << what;
  }

  void useLauncher(const std::vector<ArchiveFile>& files) {
    ScratchDirectory::write(scratch.file("launcher.exe"), buildLauncher(files).bytes);
    // A fresh RunContext opens the archive from the launcher file that was just written.
    run = std::make_unique<RunContext>();
    run->archive.open(scratch.file("launcher.exe"), false);
  }

  ScratchDirectory scratch;
  std::unique_ptr<RunContext> run;
};

TEST_F(PlantedLinksTest, TheSeamRefusesWhatWasPlantedAndTouchesNothingBehindIt) {
  for (const Plant& plant : plants()) {
    clearTarget();
    plant.make();
    // Both write modes must be refused in the same way, and a refusal leaves opened.file empty.
    for (const char* mode : {"wb", "w"}) {
      os::GuardedFile opened = os::openRegularFile(target(), mode);
      EXPECT_EQ(opened.outcome, plant.writing) << plant.what << " " << mode;
      EXPECT_FALSE(opened.file) << plant.what;
    }
    os::GuardedFile read = os::openRegularFile(target(), "rb");
    EXPECT_EQ(read.outcome, plant.reading) << plant.what;
    expectVictimUntouched(plant.what);
  }
}

// The second text is shorter than the first, so reading back exactly "second" shows that reopening
// with "wb" truncates; without truncation the file would read "secondnd longer".
TEST_F(PlantedLinksTest, ARegularFileIsCreatedOrEmptiedAndReadBack) {
  os::GuardedFile created = os::openRegularFile(target(), "wb");
  ASSERT_EQ(created.outcome, os::GuardedOpen::kOpened);
  std::fputs("first and longer", created.file.get());
  created.file.reset();
  os::GuardedFile rewritten = os::openRegularFile(target(), "wb");
  ASSERT_EQ(rewritten.outcome, os::GuardedOpen::kOpened);
  std::fputs("second", rewritten.file.get());
  rewritten.file.reset();
  EXPECT_EQ(ScratchDirectory::read(target()), "second");

  os::GuardedFile read = os::openRegularFile(target(), "r");
  ASSERT_EQ(read.outcome, os::GuardedOpen::kOpened);
  char text[16] = {};
  // Asking for 16 bytes yields 6, the length of "second", so nothing of the longer first text is
  // left.
  EXPECT_EQ(std::fread(text, 1, sizeof text, read.file.get()), 6u);

  os::GuardedFile missing = os::openRegularFile(scratch.file("shared/absent"), "r");
  EXPECT_EQ(missing.outcome, os::GuardedOpen::kFailed);
  EXPECT_EQ(missing.errorNumber, ENOENT);
  // A missing parent directory also fails with ENOENT, so opening for writing does not create
  // directories.
  os::GuardedFile noDirectory = os::openRegularFile(scratch.file("absent/app.jar"), "wb");
  EXPECT_EQ(noDirectory.outcome, os::GuardedOpen::kFailed);
  EXPECT_EQ(noDirectory.errorNumber, ENOENT);
}

TEST_F(PlantedLinksTest, RefusalsNameThePathAndTheReason) {
  fs::create_symlink(victim(), target());
  EXPECT_EQ(failure([&] { openGuardedFile(target(), "wb"); }),
            "Refused to write " + target() +
                ": it is a link (a symbolic link or reparse point), which is never followed.");
  EXPECT_EQ(failure([&] { openGuardedFile(target(), "r"); }),
            "Refused to read " + target() +
                ": it is a link (a symbolic link or reparse point), which is never followed.");
  clearTarget();
  fs::create_hard_link(victim(), target());
  EXPECT_EQ(failure([&] { writeGuardedTextFile(target(), "x"); }),
            "Refused to write " + target() +
                ": the file has other names (hard links), which the write would change too.");
  clearTarget();
  ASSERT_EQ(mkfifo(target().c_str(), 0600), 0);
  EXPECT_EQ(failure([&] { openGuardedFile(target(), "r"); }),
            "Refused to read " + target() + ": it is not a regular file.");
  expectVictimUntouched("messages");
}

// The entry named app.jar extracts into dir(), so it lands exactly on target() and meets each
// plant there.
TEST_F(PlantedLinksTest, ExtractionRefusesEveryPlantedTarget) {
  useLauncher({{VerifyArchive, 1, "app.jar", "payload"}});
  for (const Plant& plant : plants()) {
    clearTarget();
    plant.make();
    std::string message =
        failure([&] { extractEntry(run->archive, *run->archive.entryAt(0), dir()); });
    // rfind with position 0 tests for a prefix; only the prefix is checked because the reason
    // differs from plant to plant.
    EXPECT_EQ(message.rfind("Refused to write " + target() + ": ", 0), 0u) << plant.what << message;
    expectVictimUntouched(plant.what);
  }
  // With the name cleared, the same extraction succeeds and returns the target path, so the
  // earlier refusals came from the plants alone.
  clearTarget();
  EXPECT_EQ(extractEntry(run->archive, *run->archive.entryAt(0), dir()), target());
  EXPECT_EQ(ScratchDirectory::read(target()), "payload");
}

TEST_F(PlantedLinksTest, ExtractModeRefusesALinkedInputFile) {
  fs::path previous = fs::current_path();
  // extractAll writes its input.tag relative to the current directory, so the directory is
  // switched here and restored before the checks.
  fs::current_path(dir());
  useLauncher({{Instructions, 0, "program.txt", "A: 1\n"}});
  fs::create_symlink(victim(), "input.tag");
  std::string message = failure([&] { extractAll(run->archive); });
  fs::current_path(previous);
  EXPECT_EQ(message,
            "Refused to write input.tag: it is a link (a symbolic link or reparse point), "
            "which is never followed.");
  // The shared directory was created empty in SetUp, so program.txt being there shows it was
  // written before input.tag was refused.
  EXPECT_EQ(ScratchDirectory::read(scratch.file("shared/program.txt")), "A: 1\n");
  expectVictimUntouched("input.tag");
}

TEST_F(PlantedLinksTest, AnEscapedNameInTheShrunkenFileMessage) {
  useLauncher({{VerifyArchive, 1, "\x1b[31mred.jar", std::string(100000, 'x')}});
  // Cutting launcher.exe to 50000 bytes leaves the 100000-byte entry's data running past the end
  // of the file.
  fs::resize_file(scratch.file("launcher.exe"), 50000);
  // The control character in the entry name shows up escaped as text in the message.
  EXPECT_EQ(failure([&] { extractEntry(run->archive, *run->archive.entryAt(0), dir()); }),
            "The launcher file ended inside the embedded file \\x1b[31mred.jar.");
}

}  // namespace
}  // namespace vd
