/*
 * Runs TerminalProgressUi against FakeTerminal, which records every byte written and replays
 * queued answers, and compares the exact text and escape sequences that reach the terminal. Each
 * test hands runScript a Script that becomes the worker body. runScript stores the script in
 * currentScript and registers the UI with setProgressUi, so the free functions the scripts call
 * (showStatus, messageBox, chooseJvmDestination and the like) land on it. It then runs create and
 * runMessageLoop, which calls scriptedWorker. Process-wide state is reset before and after each
 * test so exit codes and silent mode do not carry over between tests.
 */
#include "ui/posix/terminal_progress_ui.h"

#include <gtest/gtest.h>

#include <deque>

#include "core/command_line_arguments.h"
#include "core/exceptions.h"
#include "core/process_wide.h"
#include "ui/status.h"

namespace vd::os {
namespace {

// Terminal double: terminal and interactive choose what isTerminal and canPrompt report, every
// write is appended to output, and width can be changed in the middle of a script to act like a
// resized terminal.
class FakeTerminal : public TerminalDevice {
 public:
  bool terminal = true;
  bool interactive = true;
  std::string output;
  std::deque<std::string> answers;
  int width = 60;
  // Measured under a UTF-8 locale, so wide characters count two columns when status text is cut.
  TextColumns measure{"C.UTF-8"};

  bool isTerminal() override { return terminal; }
  bool canPrompt() override { return interactive; }
  int columns() override { return width; }
  const TextColumns& textColumns() override { return measure; }
  void write(const std::string& text) override { output += text; }
  // Hands out the queued answers in order; once the queue is empty it returns nullopt, which the
  // UI takes as ended input.
  std::optional<std::string> readLine() override {
    if (answers.empty()) return std::nullopt;
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// The worker body of a test: drives the facade as the launcher's work would.
using Script = void (*)(TerminalProgressUi& ui);
// A global because Script is a plain function pointer and scriptedWorker has the fixed worker
// signature; it must be set before runMessageLoop starts the worker.
Script currentScript = nullptr;

// The window handed to the worker is cast back to TerminalProgressUi; this function is only ever
// given to a TerminalProgressUi here, which is what makes the cast hold.
int scriptedWorker(const CommandLineArguments&, WorkerWindow& window) {
  currentScript(static_cast<TerminalProgressUi&>(window));
  // The value 42 lets tests tell the worker's result apart from other loop results such as -1.
  processWide().exitCode = 42;
  return 42;
}

class TerminalProgressUiTest : public ::testing::Test {
 protected:
  void SetUp() override { resetProcessWide(); }
  void TearDown() override {
    setProgressUi(nullptr);
    resetProcessWide();
  }

  // create must succeed before the loop runs; the UI is unregistered as soon as the loop ends
  // because it lives on this stack frame.
  int runScript(Script script) {
    currentScript = script;
    TerminalProgressUi ui(arguments, scriptedWorker, terminal);
    setProgressUi(&ui);
    EXPECT_TRUE(ui.create(nullptr, 0));
    int code = ui.runMessageLoop();
    setProgressUi(nullptr);
    return code;
  }

  CommandLineArguments arguments{{"launcher"}};
  FakeTerminal terminal;
};

TEST_F(TerminalProgressUiTest, DrawsTheStatusLineInPlaceAndErasesItAtTheEnd) {
  int code = runScript([](TerminalProgressUi&) {
    setSilentMode(false);
    showProductTitle();
    showWindow();
    showStatus(kStatusInitializing);
    putProgress(50);
  });
  EXPECT_EQ(42, code);
  // Every draw starts with a carriage return and ends with ESC [K, so the line is rewritten in
  // place and leftovers of a longer earlier line are cleared; position 0 fills one of the 20 cells
  // and position 50 fills 11. The last entry erases the line when the loop ends.
  EXPECT_EQ(
      "\r[#                   ]\x1b[K"
      "\r[#                   ] Initializing Vandrel Wizard...\x1b[K"
      "\r[###########         ] Initializing Vandrel Wizard...\x1b[K"
      "\r\x1b[K",
      terminal.output);
}

TEST_F(TerminalProgressUiTest, MessagesGoAboveTheStatusLine) {
  runScript([](TerminalProgressUi&) {
    showWindow();
    showStatus(kStatusSearching);
    messageBox("Canceled by the user.");
  });
  // Cut to the terminal's 60 columns.
  std::string status = "\r[#                   ] Searching for Java(tm) Virtual Machi\x1b[K";
  // The message erases the status line, prints on a line of its own, then redraws the same status
  // below it. Cut: 22 columns of bar, one space and 36 characters of text make 59, one less than
  // the width.
  EXPECT_EQ("\r[#                   ]\x1b[K" + status + "\r\x1b[KCanceled by the user.\n" +
                status + "\r\x1b[K",
            terminal.output);
}

TEST_F(TerminalProgressUiTest, WithoutATerminalOnlyMessageTextsAreWritten) {
  // With neither a terminal nor a prompt, the queued answer must stay unread, and title, status
  // and progress write nothing.
  terminal.terminal = false;
  terminal.interactive = false;
  terminal.answers.push_back("/opt/jvm");
  runScript([](TerminalProgressUi& ui) {
    showProductTitle();
    showWindow();
    showStatus(kStatusSearching);
    stepProgress(5);
    messageBox("A suitable JVM could not be found.");
    // An empty result means no folder was chosen, even though an answer is queued.
    EXPECT_EQ("", chooseJvmDestination());
    EXPECT_EQ("", ui.prompt("java executable"));
  });
  // Only the message is written, led by the product title and a colon.
  EXPECT_EQ("Vandrel Wizard: A suitable JVM could not be found.\n", terminal.output);
}

TEST_F(TerminalProgressUiTest, TheFolderChooserAsksOnTheTerminal) {
  // Blanks around the answer are dropped; the output holds just the prompt, with no newline after
  // it.
  terminal.answers.push_back("  /opt/jvm  ");
  runScript([](TerminalProgressUi&) { EXPECT_EQ("/opt/jvm", chooseJvmDestination()); });
  EXPECT_EQ("Choose the JVM Destination Directory: ", terminal.output);
}

TEST_F(TerminalProgressUiTest, AnEndedInputCountsAsCancelled) {
  // With no queued answer readLine returns nullopt: the result is empty and a newline ends the
  // prompt line.
  runScript([](TerminalProgressUi&) { EXPECT_EQ("", chooseJvmDestination()); });
  EXPECT_EQ("Choose the JVM Destination Directory: \n", terminal.output);
}

TEST_F(TerminalProgressUiTest, HideAfterAnimatesTheBarAndHidesOnTime) {
  runScript([](TerminalProgressUi& ui) {
    showWindow();
    ui.hideAfter(1);
    EXPECT_TRUE(ui.isVisible());
    // Ten animation steps of 5 in one second; the hide timer then stops them.
    for (int i = 0; i < 40 && ui.isVisible(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Within 40 waits of 50 ms, two seconds in all, the bar must have hidden itself.
    EXPECT_FALSE(ui.isVisible());
    int stopped = ui.position();
    // 25 is half of the ten steps of 5 the second allows.
    EXPECT_GE(stopped, 25);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // An unchanged position 300 ms later shows the hide also stopped the animation.
    EXPECT_EQ(stopped, ui.position());
  });
}

TEST_F(TerminalProgressUiTest, StoppedTimersLeaveTheBarAlone) {
  runScript([](TerminalProgressUi& ui) {
    // With -1 the animation runs with no hide time, so here only stopTimers ends it.
    ui.hideAfter(-1);
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    ui.stopTimers();
    int stopped = ui.position();
    // 350 ms leave room for several steps at ten steps a second.
    EXPECT_GT(stopped, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(stopped, ui.position());
  });
}

// The animation keeps running while the child has the terminal; none of its steps may draw.
TEST_F(TerminalProgressUiTest, AConsoleChildGetsTheTerminalClear) {
  // Static so the capture-free lambda, which must convert to Script, can reach the fixture's
  // terminal.
  static FakeTerminal* seen;
  seen = &terminal;
  runScript([](TerminalProgressUi& ui) {
    showProductTitle();
    showWindow();
    showStatus(kStatusRunning);
    ui.hideAfter(-1);
    std::string before;
    {
      // With true the scope erases the status line on entry, as the final check shows, and nothing
      // is drawn while it lives.
      ConsoleChildScope child(true);
      before = seen->output;
      std::this_thread::sleep_for(std::chrono::milliseconds(350));
      EXPECT_EQ(before, seen->output) << "drawn while the child ran";
    }
    // The cursor now stands in the child's output: the bar's steps do not bring the line back.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    // The animation goes on after the scope ends, yet still draws nothing.
    EXPECT_EQ(before, seen->output) << "drawn over the child's last line";
    EXPECT_TRUE(ui.isVisible());
    ui.stopTimers();
    // Timers are stopped first, so any new output can only come from this status call.
    showStatus(kStatusRunning);
    EXPECT_NE(before, seen->output) << "a new status shows the line again";
  });
  // The status followed at once by an erase shows the line was cleared before the child started.
  EXPECT_NE(std::string::npos, terminal.output.find("Running Vandrel Wizard...\x1b[K\r\x1b[K"))
      << "the line was not erased before the child";
}

TEST_F(TerminalProgressUiTest, AChildWithoutTheConsoleLeavesTheLineAlone) {
  // Wide enough that the sub-status text is not cut.
  terminal.width = 120;
  runScript([](TerminalProgressUi&) {
    showWindow();
    showStatus(kStatusSearching);
    { ConsoleChildScope child(false); }
    // After a child that does not take the console the line was never erased, and the next status
    // draws as usual.
    showSubStatus(kSubStatusVerifying, "/opt/jvm");
  });
  EXPECT_NE(std::string::npos, terminal.output.find("Verifying /opt/jvm"));
}

TEST_F(TerminalProgressUiTest, WideCharactersAreCutByColumns) {
  terminal.width = 30;
  runScript([](TerminalProgressUi& ui) {
    showWindow();
    ui.setStatus("Java 仮想マシンを検索しています...");
  });
  // 30 columns less the bar (22), its space and the free last column leave 6: "Java " and one
  // character of two columns would be 7.
  EXPECT_NE(std::string::npos, terminal.output.find("\r[#                   ] Java \x1b[K"));
}

TEST_F(TerminalProgressUiTest, ALineANarrowerTerminalWrapsIsErasedWhole) {
  static FakeTerminal* seen;
  seen = &terminal;
  runScript([](TerminalProgressUi& ui) {
    showWindow();
    ui.setStatus("Searching for Java(tm) Virtual Machine... and more text");
    // The width shrinks between two draws, so the erase before "Done" must climb one row (two rows
    // less one) with ESC [1A before ESC [J clears everything below.
    seen->width = 30;
    ui.setStatus("Done");
  });
  // 59 columns were drawn: on 30 columns they cover two rows.
  EXPECT_NE(std::string::npos, terminal.output.find("\r\x1b[1A\x1b[J[#                   ] Done"));
}

TEST_F(TerminalProgressUiTest, ProgressWrapsWithinTheBar) {
  runScript([](TerminalProgressUi& ui) {
    // Positions wrap modulo 100: 97 plus 5 gives 2, and 250 gives 50.
    ui.setProgress(97);
    ui.advanceProgress(5);
    EXPECT_EQ(2, ui.position());
    ui.setProgress(250);
    EXPECT_EQ(50, ui.position());
  });
}

// Setting progress before create throws a LauncherException carrying this message.
TEST_F(TerminalProgressUiTest, ProgressBeforeCreationIsAnError) {
  TerminalProgressUi ui(arguments, scriptedWorker, terminal);
  try {
    ui.setProgress(5);
    FAIL() << "no exception";
  } catch (const LauncherException& e) {
    EXPECT_EQ("The progress bar has not been created yet", e.message());
  }
}

TEST_F(TerminalProgressUiTest, AFailingWorkerEndsTheLoopWithMinusOne) {
  // An int is thrown rather than a std::exception, and the loop still reports -1 instead of
  // letting it escape.
  currentScript = [](TerminalProgressUi&) { throw 7; };
  TerminalProgressUi ui(arguments, scriptedWorker, terminal);
  ASSERT_TRUE(ui.create(nullptr, 0));
  EXPECT_EQ(-1, ui.runMessageLoop());
}

}  // namespace
}  // namespace vd::os
