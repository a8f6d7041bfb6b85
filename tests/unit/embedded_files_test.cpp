/*
 * Tests the reading of launchers built by buildLauncher: opening them and parsing their embedded
 * tag files, taking files named by an input TagFile before the embedded ones, and extracting
 * single entries in chunks with progress steps and cancel requests. It also checks the disk-space
 * and write-error messages, the refusal of entry names that are not plain file names, and extract
 * mode, which writes every entry and an input.tag into the current directory. Each test works on a
 * RunContext that owns the LauncherArchive; startAfresh replaces it along with process-wide state,
 * so one test can hold several cases. failure turns a LauncherException into its message for
 * comparison.
 */
#include "embedded/embedded_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "archive_builder.h"
#include "core/exceptions.h"
#include "core/process_wide.h"
#include "embedded/run_context.h"
#include "os/files.h"
#include "platform/disk_space.h"
#include "recording_ui.h"
#include "scratch_directory.h"
#include "ui/status.h"

namespace vd {
namespace {

namespace fs = std::filesystem;
using testing::ArchiveFile;
using testing::buildLauncher;
using testing::ScratchDirectory;

// The gap after "=" is where an error number goes. A refusal made before any writing carries no
// number, while the write failure tested below reports 2 there.
const std::string kNoSpace =
    "Error writing file =  There may not be enough temporary disk space. Try using -vd:tempdir "
    "to use a temporary directory on a partition with more disk space.";

// A UI that asks for cancellation once the bar has moved `cancelAfter` steps.
class CancellingUi : public testing::RecordingUi {
 public:
  // Steps counting starts at 0 and is incremented before the comparison, so the default of -1 is
  // never reached and never cancels; a value of 1 cancels on the first step.
  int cancelAfter = -1;
  int steps = 0;
  void advanceProgress(int n) override {
    RecordingUi::advanceProgress(n);
    if (++steps == cancelAfter) processWide().cancelRequested = true;
  }
};

// Each byte is computed from its index, so the same size always gives the same content, and the
// content is not a single repeated byte.
std::string bigContent(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7919) >> 3);
  return bytes;
}

class EmbeddedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { resetProcessWide(); }
  // The progress UI is cleared before the fixture and its CancellingUi member are destroyed.
  // startAfresh then leaves process-wide state reset for the next test.
  void TearDown() override {
    setProgressUi(nullptr);
    startAfresh();
  }

  void useLauncher(const std::vector<ArchiveFile>& files) {
    // Writes over any earlier launcher at the same path, so a test can switch archives between
    // cases.
    ScratchDirectory::write(launcher(), buildLauncher(files).bytes);
  }
  std::string launcher() const { return scratch.file("launcher.exe"); }
  LauncherArchive& archive() { return run_->archive; }
  // A new run on a fresh process state, for a case inside a test.
  void startAfresh() {
    resetProcessWide();
    run_ = std::make_unique<RunContext>();
  }
  // Returns the LauncherException message, or "no failure" when the work completes. Exceptions of
  // any other type pass out of the test.
  std::string failure(const std::function<void()>& work) {
    try {
      work();
    } catch (const LauncherException& e) {
      return e.message();
    }
    return "no failure";
  }
  std::string writeFile(const std::string& name, const std::string& text) {
    std::string path = scratch.file(name);
    ScratchDirectory::write(path, text);
    return path;
  }

  ScratchDirectory scratch;
  std::unique_ptr<RunContext> run_ = std::make_unique<RunContext>();
  CancellingUi ui;
};

// Holds two files of several kinds, so tests can show which copy each use takes. The verify
// archive holds text that would not parse as a tag file.
const std::vector<ArchiveFile> kTextFiles = {
    {Instructions, 0, "first.txt", "INSTRUCTIONS:\n  INITIALIZE_UI\n/:\n"},
    {JvmFile, 1, "a.jvm", "JVM_EXE: bin/java\n"},
    {Instructions, 2, "second.txt", "INSTRUCTIONS:\n  GOTO END\n/:\n"},
    {JvmMessage, 3, "m1.txt", "MESSAGE: first message\n"},
    {LaunchScriptFile, 4, "launch.txt", "COMMAND: java\n"},
    {JvmFile, 5, "b.jvm", "JVM_EXE: bin/javaw\n"},
    {JvmMessage, 6, "m2.txt", "MESSAGE: second message\n"},
    {LaunchScriptFile, 7, "launch2.txt", "COMMAND: other\n"},
    {VerifyArchive, 8, "Verify.jar", "not a tag file: no colon line\n"},
};

TEST_F(EmbeddedFilesTest, OpenWithLoadingParsesTheTextFiles) {
  setProgressUi(&ui);
  useLauncher(kTextFiles);
  // Passing true parses the text entries during open; the extraction tests pass false and only
  // index the entries.
  archive().open(launcher(), true);
  ASSERT_NE(archive().instructionsFile, nullptr);
  // The first Instructions entry is used, and it is the same object held by entry 0.
  EXPECT_EQ(archive().instructionsFile, archive().entryAt(0)->content.get());
  EXPECT_EQ(archive().instructionsFile->get("INSTRUCTIONS"), "INITIALIZE_UI");
  EXPECT_EQ(archive().launchScriptFile->get("COMMAND"), "java");
  ASSERT_EQ(archive().jvmFiles.size(), 2u);
  EXPECT_EQ(archive().jvmFiles[1]->get("JVM_EXE"), "bin/javaw");
  // The JVM-not-found message comes from the last JvmMessage entry, while the instructions and
  // launch script come from the first of their kind.
  EXPECT_EQ(archive().jvmNotFoundMessage, "second message");
  EXPECT_TRUE(archive().jvmListSupplied);
  // The verify archive is not parsed, so its content stays null even though its text has no colon
  // line.
  EXPECT_EQ(archive().entryAt(8)->content, nullptr);
  EXPECT_EQ(archive().entryAt(2)->content->sourceName(), "second.txt");
  EXPECT_EQ(std::count(ui.calls.begin(), ui.calls.end(), "setTitle(Vandrel Wizard)"), 1);
}

TEST_F(EmbeddedFilesTest, ParseErrorsNameTheEmbeddedFile) {
  useLauncher({{JvmFile, 1, "a.jvm", "JVM_EXE: bin/java\n"},
               {Instructions, 0, "instructions.txt", "DESC: x\nINSTRUCTIONS:\n  GOTO X\nno colon"}});
  // The error names the embedded file and the line within it.
  EXPECT_EQ(failure([&] { archive().open(launcher(), true); }),
            "Syntax error in instructions.txt at line 2 ==> Missing /: tag completer.");
  // After the failure the archive counts as unopened and holds no entries, and the JVM file
  // already parsed is dropped as well.
  EXPECT_FALSE(archive().opened());
  EXPECT_EQ(archive().entryCount(), 0);
  EXPECT_TRUE(archive().jvmFiles.empty());
}

TEST_F(EmbeddedFilesTest, FilesNamedByAnInputFileComeFirst) {
  setProgressUi(&ui);
  TagFile input;
  input.set("INSTRUCTIONS", writeFile("program.txt", "INSTRUCTIONS:  LAUNCH\n"));
  input.set("LAUNCHSCRIPT", writeFile("script.txt", "COMMAND: from input\n"));
  input.set("VERIFY_CLASSPATH", "/x/Verify.jar");
  input.set("VERIFY_CLASS_NAME", "Verify");
  input.add("JVM", writeFile("one.jvm", "JVM_EXE: one\n"));
  // An empty JVM value is skipped, which leaves two JVM files from the three values.
  input.add("JVM", "");
  input.add("JVM", writeFile("two.jvm", "JVM_EXE: two\n"));
  // Files named in the input are loaded before open, and open keeps them in place of the embedded
  // instructions, launch script and JVM files.
  loadNamedFiles(archive(), input);
  useLauncher(kTextFiles);
  archive().open(launcher(), true);
  EXPECT_EQ(archive().instructionsFile->get("INSTRUCTIONS"), "LAUNCH");
  EXPECT_EQ(archive().launchScriptFile->get("COMMAND"), "from input");
  ASSERT_EQ(archive().jvmFiles.size(), 2u);
  EXPECT_EQ(archive().jvmFiles[0]->get("JVM_EXE"), "one");
  EXPECT_EQ(archive().jvmFiles[1]->get("JVM_EXE"), "two");
  // The four loaded files are the program, the script and the two JVM files.
  EXPECT_EQ(archive().loadedTagFiles.size(), 4u);
  EXPECT_EQ(archive().verifyClassPath, "/x/Verify.jar");
  EXPECT_EQ(archive().verifyClassName, "Verify");
  // The input names no JVM message, so the embedded one is still used.
  EXPECT_EQ(archive().jvmNotFoundMessage, "second message");
}

TEST_F(EmbeddedFilesTest, EmptyJvmValuesStillSupplyTheList) {
  TagFile input;
  input.set("JVM", "");
  input.set("VERIFY_CLASSPATH", "/x/Verify.jar");
  input.set("UI_TITLE", "ignored text");
  setProgressUi(&ui);
  loadNamedFiles(archive(), input);
  // Even an empty JVM value marks the list as supplied, and open then takes no embedded JVM files.
  EXPECT_TRUE(archive().jvmListSupplied);
  // Here the class path is given without VERIFY_CLASS_NAME and is not kept. UI_TITLE is ignored as
  // well, and the default title is the only UI call.
  EXPECT_EQ(archive().verifyClassPath, "");
  EXPECT_EQ(ui.calls, std::vector<std::string>{"setTitle(Vandrel Wizard)"});
  useLauncher(kTextFiles);
  archive().open(launcher(), true);
  EXPECT_TRUE(archive().jvmFiles.empty());
}

TEST_F(EmbeddedFilesTest, NamedFilesThatCannotBeLoaded) {
  std::string missing = scratch.file("missing.txt");
  std::string broken = writeFile("broken.txt", "no colon");
  struct Case {
    const char* key;
    std::string path;
    std::string message;
  };
  // Each message is the error for the file's kind joined directly to the cause, with no separator
  // between them.
  const Case cases[] = {
      {"INSTRUCTIONS", missing, "Error loading instructions file.Unable to load input file: " + missing},
      {"LAUNCHSCRIPT", missing, "Error loading launch script.Unable to load input file: " + missing},
      {"JVM", missing, "Error loading JVM file.Unable to load input file: " + missing},
      {"JVM", broken,
       "Error loading JVM file.Syntax error in " + broken +
           " at line 1 ==> Missing colon at the end of the tag name."},
  };
  for (const Case& c : cases) {
    // Starting afresh for each case keeps anything loaded before an earlier failure from affecting
    // the next case.
    startAfresh();
    TagFile input;
    input.set(c.key, c.path);
    EXPECT_EQ(failure([&] { loadNamedFiles(archive(), input); }), c.message) << c.key;
  }
}

TEST_F(EmbeddedFilesTest, ExtractsAnEntryInChunksWithAProgressStepEach) {
  // The entry is three chunks of 61439 bytes plus 5 bytes, so extraction takes four progress
  // steps.
  const std::string content = bigContent(61439 * 3 + 5);
  useLauncher({{ClassPathArchive, 1, "lib.jar", "small"}, {VerifyArchive, 2, "big.jar", content}});
  archive().open(launcher(), false);
  // The UI is set only after open, so only extraction calls are recorded.
  setProgressUi(&ui);
  fs::create_directories(scratch.file("out"));
  std::string written = extractEntry(archive(), *archive().entryAt(1), scratch.file("out"));
  EXPECT_EQ(written, os::joinPath(scratch.file("out"), "big.jar"));
  EXPECT_EQ(ScratchDirectory::read(written), content);
  EXPECT_EQ(ui.calls, std::vector<std::string>(4, "advanceProgress(1)"));
  // Each call rewrites the file; an empty entry writes an empty file.
  ScratchDirectory::write(written, "old and longer content than the new one");
  startAfresh();
  useLauncher({{VerifyArchive, 2, "big.jar", "new"}, {JvmInstaller, 3, "empty.exe", ""}});
  archive().open(launcher(), false);
  EXPECT_EQ(ScratchDirectory::read(extractEntry(archive(), *archive().entryAt(0), scratch.file("out"))), "new");
  EXPECT_EQ(ScratchDirectory::read(extractEntry(archive(), *archive().entryAt(1), scratch.file("out"))), "");
}

TEST_F(EmbeddedFilesTest, CancellingStopsAfterTheCurrentChunk) {
  // Four full chunks are embedded; with cancelAfter at 1, the first step raises the cancel.
  useLauncher({{JvmInstaller, 1, "setup.exe", bigContent(61439 * 4)}});
  archive().open(launcher(), false);
  ui.cancelAfter = 1;
  setProgressUi(&ui);
  EXPECT_EQ(failure([&] { extractEntry(archive(), *archive().entryAt(0), scratch.path().string()); }),
            "Canceled by the user.");
  // The chunk already written stays on disk at its full 61439 bytes.
  EXPECT_EQ(fs::file_size(scratch.file("setup.exe")), 61439u);
}

TEST_F(EmbeddedFilesTest, RefusesWhatTheDriveCannotHoldBeforeWriting) {
  // The entry is marked compressed, and its last two fields are set to the 32-bit maximum.
  ArchiveFile compressed{JvmInstaller, 1, "setup.exe", "tiny", true, 0xFFFFFFFF, 0xFFFFFFFF};
  useLauncher({compressed});
  archive().open(launcher(), false);
  EXPECT_EQ(failure([&] { extractEntry(archive(), *archive().entryAt(0), scratch.path().string()); }),
            kNoSpace);
  // The refusal comes before the target file is created.
  EXPECT_FALSE(fs::exists(scratch.file("setup.exe")));

  EXPECT_TRUE(hasEnoughDiskSpace(scratch.path().string(), 1, 1));
  // A directory not yet created is still checked and passes.
  EXPECT_TRUE(hasEnoughDiskSpace(scratch.file("not/yet/made"), 1000, 3));
  EXPECT_TRUE(hasEnoughDiskSpace("", 0, 0));
  EXPECT_FALSE(hasEnoughDiskSpace(scratch.path().string(), 1ull << 62, 1));
}

TEST_F(EmbeddedFilesTest, ReportsTheErrorNumberWhenTheTargetCannotBeWritten) {
  useLauncher({{VerifyArchive, 1, "Verify.jar", "bytes"}});
  archive().open(launcher(), false);
  // Writing into a directory that does not exist fails, and the message carries 2 as the error
  // number.
  EXPECT_EQ(failure([&] { extractEntry(archive(), *archive().entryAt(0), scratch.file("no-such-dir")); }),
            "Error writing file = 2 There may not be enough temporary disk space. Try using "
            "-vd:tempdir to use a temporary directory on a partition with more disk space.");
}

TEST_F(EmbeddedFilesTest, ALauncherFileThatShrankIsNotACopy) {
  useLauncher({{VerifyArchive, 1, "Verify.jar", bigContent(100000)}});
  archive().open(launcher(), false);
  // The launcher is cut to 70000 bytes after it was indexed with a 100000-byte entry, so reading
  // stops inside that entry.
  fs::resize_file(launcher(), 70000);
  EXPECT_EQ(failure([&] { extractEntry(archive(), *archive().entryAt(0), scratch.path().string()); }),
            "The launcher file ended inside the embedded file Verify.jar.");
}

TEST_F(EmbeddedFilesTest, TheRunReadsTheFileItOpenedWhateverTakesItsName) {
  useLauncher({{VerifyArchive, 1, "Verify.jar", "the bytes the run indexed"}});
  archive().open(launcher(), false);
  // An update moves another launcher over the name, as mv does; then the name goes.
  std::string update = scratch.file("update.exe");
  ScratchDirectory::write(update, buildLauncher({{VerifyArchive, 1, "Verify.jar", "new"}}).bytes);
  // rename replaces the launcher's name with a different file holding "new"; the remove below then
  // takes the name away altogether.
  fs::rename(update, launcher());
  const FileIndexEntry& entry = *archive().entryAt(0);
  fs::create_directories(scratch.file("one"));
  fs::create_directories(scratch.file("two"));
  // Both extractions return the bytes indexed at open, so extraction reads the file that was
  // opened, not whatever now has its name.
  EXPECT_EQ(ScratchDirectory::read(extractEntry(archive(), entry, scratch.file("one"))),
            "the bytes the run indexed");
  fs::remove(launcher());
  EXPECT_EQ(ScratchDirectory::read(extractEntry(archive(), entry, scratch.file("two"))),
            "the bytes the run indexed");
}

TEST_F(EmbeddedFilesTest, NeverWritesOutsideTheTargetDirectory) {
  // The names cover empty and dot names, both separator kinds, drive forms, and names holding a
  // NUL, a newline or a carriage return.
  const std::string names[] = {"",     ".",       "..",  "../evil", "a/b",        "/abs",
                               "a\\b", "..\\x",   "c:x", "C:",      std::string("a\0b", 3),
                               "a\nb", "a\rb"};
  fs::create_directories(scratch.file("target"));
  for (const std::string& name : names) {
    startAfresh();
    useLauncher({{VerifyArchive, 1, name, "payload"}});
    archive().open(launcher(), false);
    std::string message =
        failure([&] { extractEntry(archive(), *archive().entryAt(0), scratch.file("target")); });
    EXPECT_NE(message.find("Invalid embedded file name"), std::string::npos) << message;
  }
  // Every name was refused without writing, so the target stays empty and the scratch directory
  // holds only the launcher and the target.
  EXPECT_TRUE(fs::is_empty(scratch.file("target")));
  std::set<std::string> left;
  for (const fs::directory_entry& entry : fs::directory_iterator(scratch.path()))
    left.insert(entry.path().filename().string());
  EXPECT_EQ(left, (std::set<std::string>{"launcher.exe", "target"}));
}

// Extract mode writes into the current directory.
class ExtractModeTest : public EmbeddedFilesTest {
 protected:
  void SetUp() override {
    EmbeddedFilesTest::SetUp();
    // The working directory is changed for each test because extract mode writes there; TearDown
    // restores it before the base teardown runs.
    previous = fs::current_path();
    fs::create_directories(scratch.file("cwd"));
    fs::current_path(scratch.file("cwd"));
  }
  void TearDown() override {
    fs::current_path(previous);
    EmbeddedFilesTest::TearDown();
  }
  std::string inCwd(const std::string& name) { return scratch.file("cwd/" + name); }
  fs::path previous;
};

TEST_F(ExtractModeTest, WritesEveryFileAndAnInputFile) {
  std::vector<ArchiveFile> files = kTextFiles;
  files.push_back({ApplicationArchive, 9, "app.jar", bigContent(70000)});
  useLauncher(files);
  archive().open(launcher(), false);
  // A second run writes over the files of the first and must give the same contents.
  for (int run = 0; run < 2; ++run) {
    extractAll(archive());
    for (const ArchiveFile& file : files) EXPECT_EQ(ScratchDirectory::read(inCwd(file.name)), file.bytes);
    // input.tag names the last Instructions, JvmMessage and LaunchScriptFile entries and every JVM
    // file in order, never the verify or application archives, with its keys in alphabetical order
    // here.
    EXPECT_EQ(ScratchDirectory::read(inCwd("input.tag")),
              "ACTION:  RUN_INSTRUCTIONS\n"
              "INSTRUCTIONS:  second.txt\n"
              "JVM:\n  a.jvm\n  b.jvm\n/:\n"
              "JVMMESSAGE:  m2.txt\n"
              "LAUNCHSCRIPT:  launch2.txt\n");
  }
}

TEST_F(ExtractModeTest, AnArchiveWithoutEntriesWritesOnlyTheAction) {
  useLauncher({});
  archive().open(launcher(), false);
  extractAll(archive());
  // An archive with no entries yields an input.tag with only the ACTION line.
  EXPECT_EQ(ScratchDirectory::read(inCwd("input.tag")), "ACTION:  RUN_INSTRUCTIONS\n");
}

TEST_F(ExtractModeTest, AnUnsafeNameStopsItBeforeAnythingIsWritten) {
  useLauncher({{Instructions, 0, "fine.txt", "A: 1\n"}, {VerifyArchive, 1, "../escape.jar", "x"}});
  archive().open(launcher(), false);
  EXPECT_NE(failure([&] { extractAll(archive()); }).find("Invalid embedded file name"),
            std::string::npos);
  // The unsafe name is found before any file is written, so even fine.txt, listed first, is
  // absent.
  EXPECT_TRUE(fs::is_empty(scratch.file("cwd")));
  EXPECT_FALSE(fs::exists(scratch.file("escape.jar")));
}

}  // namespace
}  // namespace vd
