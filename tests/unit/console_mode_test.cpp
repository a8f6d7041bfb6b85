// Console mode in the launcher's run: the program's file switches it on, and FIND_JVM that
// finds nothing asks nobody and ends the run with the JVM-not-found message.
#include <gtest/gtest.h>

#include "archive_builder.h"
#include "instructions/variable_store.h"
#include "launch_fixture.h"
#include "launcher/console_mode.h"
#include "launcher/driver.h"
#include "launcher/launcher_run.h"
#include "recording_ui.h"
#include "ui/status.h"

namespace vd {
namespace {

using testing::ArchiveFile;
using testing::errorOf;
using testing::ScratchDirectory;

// The message file's text, expected both as the raised error and as a log line.
const std::string kNotFound = "No Java Runtime Environment (JRE) was found on this system.";
// JVM_EXE points at bin/none, which does not exist in the scratch directory, so the search finds
// no JVM.
const ArchiveFile kJvmFile = {JvmFile, 1, "java.jvm",
                              "DESC: Some JVM\nJVM_EXE: bin/none\nJVM_PROPERTIES: a=1\n"};
const ArchiveFile kMessageFile = {JvmMessage, 8, "message.txt", "MESSAGE: " + kNotFound + "\n"};
// A program that asks for console mode and runs FIND_JVM 1 1, used by the whole-run test.
const ArchiveFile kConsoleProgram = {Instructions, 0, "program.txt",
                                     "CONSOLE: 1\nINSTRUCTIONS:\nFIND_JVM 1 1\n// done\n/:\n"};

class ConsoleModeTest : public testing::LaunchTest {
 protected:
  // Registering ui lets messageShown see showMessage calls. The destructor unregisters it so later
  // code is not left holding this test's object.
  ConsoleModeTest() { setProgressUi(&ui); }
  ~ConsoleModeTest() override { setProgressUi(nullptr); }

  void useLauncher(const std::vector<ArchiveFile>& files) {
    ScratchDirectory::write(launcher(), testing::buildLauncher(files).bytes);
    run.settings.launcherFile = launcher();
    // The launcher is written into the scratch directory before the settings point at it and the
    // archive is opened.
    run.openArchive(true);
  }
  std::string launcher() const { return scratch.file("launcher"); }
  // FIND_JVM 1 1's failure, and what it wrote to standard error.
  std::optional<std::string> findNothing(std::string& standardError) {
    ::testing::internal::CaptureStderr();
    // Passing true as the second argument makes a failed search raise its message. With false, as
    // the last tests show, no error is raised.
    std::optional<std::string> error = errorOf([&] { run.jvmCommands().doFindJvm(true, true); });
    standardError = ::testing::internal::GetCapturedStderr();
    return error;
  }
  bool messageShown() const {
    for (const std::string& call : ui.calls)
      if (call.rfind("showMessage(", 0) == 0) return true;
    return false;
  }

  testing::RecordingUi ui;
  int choices = 0;
  // The callback counts each request to choose a JVM and returns an empty choice. The console
  // tests expect it never to be called.
  LauncherRun run{[this] {
    ++choices;
    return std::string();
  }};
};

TEST_F(ConsoleModeTest, TheProgramsFileSwitchesConsoleModeOn) {
  struct Case {
    std::string file;
    bool console;
  };
  // CONSOLE may come after the instructions. The value 2 switches the mode on like 1, while 0 or
  // no CONSOLE line leaves it off.
  const Case cases[] = {
      {"CONSOLE: 1\nINSTRUCTIONS:\n// done\n/:\n", true},
      {"INSTRUCTIONS:\n// done\n/:\nCONSOLE: 2\n", true},
      {"CONSOLE: 0\nINSTRUCTIONS:\n// done\n/:\n", false},
      {"INSTRUCTIONS:\n// done\n/:\n", false},
  };
  for (const Case& c : cases) {
    // Console mode is process-wide, so each case resets it and opens its own LauncherRun.
    resetProcessWide();
    LauncherRun fresh;
    ScratchDirectory::write(launcher(),
                            testing::buildLauncher({{Instructions, 0, "p", c.file}}).bytes);
    fresh.settings.launcherFile = launcher();
    fresh.openArchive(true);
    // Opening the archive alone leaves the mode off; it changes once program() is read.
    EXPECT_FALSE(isConsoleMode());
    ASSERT_NE(nullptr, fresh.program());
    EXPECT_EQ(c.console, isConsoleMode()) << c.file;
  }
}

TEST_F(ConsoleModeTest, FindingNothingEndsTheRunWithTheMessageAndAsksNothing) {
  useLauncher({kJvmFile, kMessageFile});
  enterConsoleMode();
  std::string standardError;
  EXPECT_EQ(kNotFound, findNothing(standardError));
  EXPECT_EQ("", standardError);  // the driver writes the error, once
  EXPECT_EQ(0, choices);
  EXPECT_FALSE(messageShown());
  // The found-JVM flag in numeric variable 1 stays 0.
  EXPECT_EQ(0, getNumericVariable(1));
  EXPECT_NE(std::string::npos, log().find(kNotFound + "\n"));
}

TEST_F(ConsoleModeTest, WithoutAMessageFileTheStatusTextSaysIt) {
  useLauncher({kJvmFile});
  enterConsoleMode();
  std::string standardError;
  EXPECT_EQ("Java(tm) Virtual Machine was not found. Vandrel Wizard could not be launched.",
            findNothing(standardError));
  EXPECT_EQ(0, choices);
}

TEST_F(ConsoleModeTest, ASearchFailureIsRaisedWithoutTheAskToSelect) {
  // An unknown hive in PLATFORM_HINT makes the search fail with its own message rather than the
  // not-found one.
  useLauncher({{JvmFile, 1, "bad.jvm",
                "JVM_EXE: x\nJVM_PROPERTIES: a=1\nPLATFORM_HINT: HKEY_BAD\\K\\V\n"}});
  enterConsoleMode();
  std::string standardError;
  EXPECT_EQ("Invalid hive (HKEY_BAD) specified in platform hint (HKEY_BAD\\K\\V).",
            findNothing(standardError));
  EXPECT_EQ("", standardError);
  EXPECT_FALSE(messageShown());
}

TEST_F(ConsoleModeTest, NoFailureMessageOrACancelLetsTheProgramGoOn) {
  useLauncher({kJvmFile, kMessageFile});
  enterConsoleMode();
  EXPECT_EQ(std::nullopt, errorOf([&] { run.jvmCommands().doFindJvm(true, false); }));
  // Once a cancel is requested, even the raising form ends without an error.
  processWide().cancelRequested = true;
  EXPECT_EQ(std::nullopt, errorOf([&] { run.jvmCommands().doFindJvm(true, true); }));
  EXPECT_EQ(0, choices);
}

// The whole run: the program's file asks for console mode and the driver ends it with -1 and
// the message as the one line on standard error.
TEST_F(ConsoleModeTest, TheDriverWritesTheFailureToStandardError) {
  ScratchDirectory::write(launcher(),
                          testing::buildLauncher({kConsoleProgram, kJvmFile, kMessageFile}).bytes);
  ::testing::internal::CaptureStderr();
  // runDriver turns the failure into -1 and writes the message to standard error.
  int result = runDriver(run, {}, launcher());
  EXPECT_EQ(kNotFound + "\n", ::testing::internal::GetCapturedStderr());
  EXPECT_EQ(-1, result);
  EXPECT_EQ(0, choices);
  EXPECT_FALSE(messageShown());
}

}  // namespace
}  // namespace vd
