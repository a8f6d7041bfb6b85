#pragma once
// What the launcher keeps for the whole process, in one place: the values the window thread
// and the worker thread share, and what must outlive any one step of the run (the instruction
// variables, the status line, the log and the temporary files to remove at exit). Everything
// else belongs to the run object the driver builds and hands down.
#include <atomic>
#include <string>

#include "core/instruction_variables.h"
#include "core/temp_file_lists.h"

namespace vd {

class ProgressUi;

// The status message facade's window and the status line it shows.
struct StatusLine {
  ProgressUi* ui = nullptr;  // set by the process entry before the worker starts
  int statusResource = -1;
  int subStatusResource = -1;
  int subStatusKind = 0;
  std::string subStatusText;
};

// The log file named by -vd:log or an input file, and the debug log named by DBGWIN32KRT.
struct LogTargets {
  std::string logFile;
  bool separatorWritten = false;
  std::string debugPath;
  bool debugEnabled = false;
};

// How a run that a termination signal stopped ends (POSIX). The worker decides it when the
// signal ended the child it waited for: `signal` is then the one to die of after the cleanup,
// or 0 to return the exit code. Undecided, the launcher dies of the caught signal.
struct TerminationEnd {
  std::atomic<bool> decided{false};
  std::atomic<int> signal{0};
};

struct ProcessWide {
  // Written by the worker before it ends the message loop; the main thread returns it.
  std::atomic<int> exitCode{0};
  // Set by the window thread (the dialog's cancel, the end of the session); long operations
  // of the worker poll it.
  std::atomic<bool> cancelRequested{false};
  // -vd:silent and -silent: the status facade shows nothing. A termination signal sets it too.
  std::atomic<bool> silent{false};
  // Console mode (the console launcher, or CONSOLE: 1 in the instruction program's file): no
  // progress window or line, messages on standard error, no question ever asked.
  std::atomic<bool> console{false};
  TerminationEnd terminationEnd;
  bool windows9x = false;  // asked once at start-up, before the worker starts
  InstructionVariables variables;
  StatusLine status;
  LogTargets log;
  TempFileLists tempFiles;
};

ProcessWide& processWide();

// The operating-system family, asked once at start-up (os::queryWindows9x).
bool isWindows9x();
void initWindows9xFlag();

// Tests start a case from a fresh process state.
void resetProcessWide();

}  // namespace vd
