/*
 * Checks the status layer that sits between the launcher and its progress window. A fixture
 * installs a RecordingUi, which logs each call as text, and resets the process-wide state around
 * every test, so silent mode, console mode and the stored status never carry over. The tests cover
 * how silent and console modes block or redirect calls, and how the status and sub-status are
 * combined into one line. They also cover how SubStatusSaver restores the outer sub-status, how
 * message ids map to texts, and the wrap and title limits of HeadlessProgressUi.
 */
#include "ui/status.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/exceptions.h"
#include "core/process_wide.h"
#include "core/text.h"
#include "recording_ui.h"
#include "ui/headless_progress_ui.h"

namespace vd {
namespace {

class StatusTest : public ::testing::Test {
 protected:
  // The reset comes before installing the UI, so the reset cannot drop the recorder that was just
  // set.
  void SetUp() override {
    resetProcessWide();
    setProgressUi(&ui);
  }
  void TearDown() override { resetProcessWide(); }

  testing::RecordingUi ui;
};

using Calls = std::vector<std::string>;

const std::string kSearching = "Searching for Java(tm) Virtual Machine...";
const std::string kScanning = "Scanning disk(s) for a Java(tm) Virtual Machine...";

// Silent mode still passes on window visibility and the title. `showWindow` becomes
// `hideAfter(0)`, and no status is stored, as the -1 resource and 0 kind show.
TEST_F(StatusTest, SilentModeSuppressesEverythingButHidingAndVisibility) {
  setSilentMode(true);
  showStatus(kStatusSearching);
  showSubStatus(kSubStatusSearchingFor, "C:\\jdk");
  stepProgress(5);
  putProgress(50);
  messageBox("hello");
  EXPECT_EQ(chooseJvmDestination(), "");
  EXPECT_EQ(ui.calls, Calls{});

  showWindow();
  EXPECT_TRUE(hideWindowAfter(3));
  EXPECT_TRUE(isWindowVisible());
  showProductTitle();
  EXPECT_EQ(ui.calls, (Calls{"hideAfter(0)", "hideAfter(3)", "isVisible", "setTitle(Vandrel Wizard)"}));
  EXPECT_EQ(processWide().status.statusResource, -1);
  EXPECT_EQ(processWide().status.subStatusKind, 0);
}

// Console mode keeps the window, the line and the choices away as silent mode does, but its
// messages are lines on standard error; silent mode silences those too.
TEST_F(StatusTest, ConsoleModeWritesMessagesToStandardErrorAndShowsNothingElse) {
  setConsoleMode(true);
  EXPECT_TRUE(isConsoleMode());
  ::testing::internal::CaptureStderr();
  showStatus(kStatusSearching);
  showSubStatus(kSubStatusSearchingFor, "C:\\jdk");
  stepProgress(5);
  putProgress(50);
  messageBox("first");
  messageBox("second line");
  EXPECT_EQ(chooseJvmDestination(), "");
  showWindow();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "first\nsecond line\n");
  // Console mode turns `showWindow` into `hideAfter(0)` just as silent mode does. Only the message
  // boxes reach standard error, one line each.
  EXPECT_EQ(ui.calls, Calls{"hideAfter(0)"});

  setSilentMode(true);
  ::testing::internal::CaptureStderr();
  messageBox("hidden");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(ui.calls, Calls{"hideAfter(0)"});
}

TEST_F(StatusTest, EachOperationReachesItsSlot) {
  stepProgress(5);
  putProgress(100);
  showWindow();
  messageBox("text");
  // `C:\Chosen` is the recording UI's folder answer, and it passes through only because neither
  // mode is set.
  EXPECT_EQ(chooseJvmDestination(), "C:\\Chosen");
  showProductTitle();
  EXPECT_EQ(ui.calls, (Calls{"advanceProgress(5)", "setProgress(100)", "show", "showMessage(text)",
                             "chooseFolder", "setTitle(Vandrel Wizard)"}));
}

TEST_F(StatusTest, StatusTextTakesTheTitle) {
  struct Case {
    int kind;
    std::string line;
  };
  // Kinds outside the known ones, 7 and -1 here, still draw the line, but with empty text.
  const Case cases[] = {
      {kStatusInitializing, "Initializing Vandrel Wizard..."},
      {kStatusSearching, kSearching},
      {kStatusJvmNotFound,
       "Java(tm) Virtual Machine was not found. Vandrel Wizard could not be launched."},
      {kStatusRunning, "Running Vandrel Wizard..."},
      {kStatusPreparingJvm, "Preparing Java(tm) Virtual Machine..."},
      {7, ""},
      {-1, ""},
  };
  for (const Case& c : cases) {
    ui.calls.clear();
    showStatus(c.kind);
    EXPECT_EQ(ui.calls, Calls{"setStatus(" + c.line + ")"}) << "kind " << c.kind;
  }
}

// The `|` in a pair is the recorder's way of showing its two parts. HeadlessProgressUi joins them
// with one space instead, as KeepsLineTitleAndVisibility shows.
TEST_F(StatusTest, SubStatusJoinsTheStatusWithOneSpace) {
  showStatus(kStatusSearching);
  showSubStatus(kSubStatusSearchingFor, "C:\\jdk");
  EXPECT_EQ(ui.calls.back(), "setStatusPair(" + kSearching + "|Searching for C:\\jdk)");
  showSubStatus(kSubStatusScanningDisks, "");
  EXPECT_EQ(ui.calls.back(), "setStatusPair(" + kSearching + "|" + kScanning + ")");
  showSubStatus(kSubStatusVerifying, "C:\\jre");
  EXPECT_EQ(ui.calls.back(), "setStatusPair(" + kSearching + "|Verifying C:\\jre)");

  // A new status keeps the sub-status that is shown.
  showStatus(kStatusPreparingJvm);
  EXPECT_EQ(ui.calls.back(),
            "setStatusPair(Preparing Java(tm) Virtual Machine...|Verifying C:\\jre)");
}

TEST_F(StatusTest, RemovingTheSubStatusDoesNotRedraw) {
  showStatus(kStatusSearching);
  showSubStatus(kSubStatusSearchingFor, "C:\\jdk");
  // An empty text for a kind that takes one, kSubStatusNone, and the unknown 9 each clear the
  // stored kind and resource without a call to the UI.
  for (auto [kind, text] : std::vector<std::pair<int, std::string>>{
           {kSubStatusSearchingFor, ""}, {kSubStatusVerifying, ""}, {kSubStatusNone, "x"}, {9, "x"}}) {
    ui.calls.clear();
    showSubStatus(kind, text);
    EXPECT_EQ(ui.calls, Calls{}) << "kind " << kind;
    EXPECT_EQ(processWide().status.subStatusKind, 0);
    EXPECT_EQ(processWide().status.subStatusResource, -1);
  }
  // The text stays; the next status shows the status alone.
  EXPECT_EQ(processWide().status.subStatusText, "C:\\jdk");
  showStatus(kStatusSearching);
  EXPECT_EQ(ui.calls.back(), "setStatus(" + kSearching + ")");
}

TEST_F(StatusTest, UnknownStatusEmptiesTheLineButKeepsTheSubStatus) {
  showStatus(kStatusSearching);
  showSubStatus(kSubStatusScanningDisks, "");
  showStatus(7);
  EXPECT_EQ(ui.calls.back(), "setStatus()");
  EXPECT_EQ(processWide().status.subStatusKind, kSubStatusScanningDisks);
  // Without a status the pair starts with an empty first part.
  showSubStatus(kSubStatusScanningDisks, "");
  EXPECT_EQ(ui.calls.back(), "setStatusPair(|" + kScanning + ")");
}

// The saver records the sub-status in effect when it is built. Its destructor shows that
// sub-status again when the scope ends, which here is the `C:\jdk` search.
TEST_F(StatusTest, SaverPutsTheOuterSubStatusBack) {
  showStatus(kStatusSearching);
  showSubStatus(kSubStatusSearchingFor, "C:\\jdk");
  {
    SubStatusSaver saver;
    showSubStatus(kSubStatusVerifying, "C:\\jdk\\bin\\java.exe");
    EXPECT_EQ(ui.calls.back(), "setStatusPair(" + kSearching + "|Verifying C:\\jdk\\bin\\java.exe)");
  }
  EXPECT_EQ(ui.calls.back(), "setStatusPair(" + kSearching + "|Searching for C:\\jdk)");
  EXPECT_EQ(processWide().status.subStatusKind, kSubStatusSearchingFor);
}

// With no sub-status when the saver was built, leaving the scope resets the kind to 0 but does not
// redraw, so the inner pair stays on screen until the next status.
TEST_F(StatusTest, SaverWithoutSubStatusLeavesTheLine) {
  showStatus(kStatusSearching);
  {
    SubStatusSaver saver;
    showSubStatus(kSubStatusVerifying, "C:\\jre");
  }
  EXPECT_EQ(ui.calls.back(), "setStatusPair(" + kSearching + "|Verifying C:\\jre)");
  EXPECT_EQ(processWide().status.subStatusKind, 0);
}

TEST_F(StatusTest, MessageTextsById) {
  // Some ids read the launcher's string table, and others give fixed text. The temp-disk-space
  // text begins with a space, so it can follow another message directly.
  EXPECT_EQ(messageText(kStrSelectJvm), resourceText(kStrSelectJvm));
  EXPECT_EQ(messageText(kStrSelectedFileInvalid), resourceText(kStrSelectedFileInvalid));
  EXPECT_EQ(messageText(kStrCouldNotLoadInputFile), "Could not load the input file.");
  EXPECT_EQ(messageText(kStrFileIndexFailed), "Unable to load the launcher file index. ");
  EXPECT_EQ(messageText(kStrTempDiskSpace).substr(0, 11), " There may ");
  // The temp directory text keeps its insert for the caller to fill.
  EXPECT_NE(messageText(kStrTempDirMissing).find("%1!s!"), std::string::npos);
  // Ids outside the table, among them the gaps in its numbering.
  for (unsigned id : {0u, 18u, 32u, 1000u})
    EXPECT_THROW(messageText(static_cast<StringId>(id)), LauncherException) << id;
}

TEST_F(StatusTest, WithoutAWindowNothingIsShown) {
  setProgressUi(nullptr);
  showStatus(kStatusSearching);
  showSubStatus(kSubStatusSearchingFor, "d");
  stepProgress(1);
  putProgress(1);
  showWindow();
  messageBox("lost");
  showProductTitle();
  EXPECT_FALSE(hideWindowAfter(0));
  EXPECT_FALSE(isWindowVisible());
  EXPECT_EQ(chooseJvmDestination(), "");
  EXPECT_EQ(ui.calls, Calls{});
}

// The position stays in 0..99 whether it is set or advanced. For example 97+5 gives 2, a set of
// 250 gives 50, a set of -5 gives 95, 3-5 gives 98, and 50+250 gives 0.
TEST(HeadlessProgressUiTest, BarWrapsAtOneHundred) {
  struct Case {
    int start;
    int step;
    bool advance;
    int expected;
  };
  const Case cases[] = {{97, 5, true, 2},  {0, 250, false, 50}, {10, 100, false, 0},
                        {99, 1, true, 0},  {0, -5, false, 95},  {3, -5, true, 98},
                        {50, 250, true, 0}};
  for (const Case& c : cases) {
    HeadlessProgressUi ui;
    ui.setProgress(c.start);
    if (c.advance)
      ui.advanceProgress(c.step);
    else
      ui.setProgress(c.step);
    EXPECT_EQ(ui.position(), c.expected) << c.start << (c.advance ? " + " : " set ") << c.step;
  }
}

TEST(HeadlessProgressUiTest, KeepsLineTitleAndVisibility) {
  HeadlessProgressUi ui;
  EXPECT_FALSE(ui.isVisible());
  ui.show();
  // `hideAfter` with a non-zero delay returns true and leaves the window visible. Only
  // `hideAfter(0)` hides it at once.
  EXPECT_TRUE(ui.hideAfter(3));
  EXPECT_TRUE(ui.isVisible());
  ui.hideAfter(0);
  EXPECT_FALSE(ui.isVisible());
  ui.setStatusPair("a", "b");
  EXPECT_EQ(ui.statusLine(), "a b");
  ui.setTitle(std::string(600, 't'));
  // A 600-character title is cut to 511 characters.
  EXPECT_EQ(ui.getTitle().size(), 511u);
  EXPECT_EQ(ui.chooseFolder(), "");
}

}  // namespace
}  // namespace vd
