#pragma once
// The status message facade: the only way the launcher's work reaches the user. It turns
// numbered kinds into localised texts, keeps the two-part status line and honours silent mode.
#include <cstdint>
#include <string>

#include "core/string_ids.h"

namespace vd {

class ProgressUi;
// The object every window operation goes to; null leaves the facade without a window.
void setProgressUi(ProgressUi* ui);

// The first part of the status line; its text takes the window title as insert.
enum StatusKind : int {
  kStatusInitializing = 0,
  kStatusSearching = 1,
  kStatusJvmNotFound = 2,
  kStatusRunning = 3,
  kStatusPreparingJvm = 4,
};

// The second part of the status line; kinds 1 and 3 need a non-empty text.
enum SubStatusKind : int {
  kSubStatusNone = 0,
  kSubStatusSearchingFor = 1,
  kSubStatusScanningDisks = 2,
  kSubStatusVerifying = 3,
};

void showStatus(int kind);
void showSubStatus(int kind, const std::string& text);
void stepProgress(int n);
void putProgress(int n);
void showWindow();
void setSilentMode(bool silent);
bool isSilentMode();
// Console mode: like silent mode for the window, the line, the progress and the choices
// (a choice counts as cancelled), but messages are written to standard error, each on a line
// of its own, unless the run is silent too.
void setConsoleMode(bool console);
bool isConsoleMode();
bool hideWindowAfter(int16_t seconds);
bool isWindowVisible();
void messageBox(const std::string& text);
// A fixed message text, without inserts; an id that is not in the string table throws.
std::string messageText(StringId id);
void showProductTitle();
std::string chooseJvmDestination();

// Tells the UI that a child which uses the launcher's console or terminal for its own output
// and input starts (true) or has ended (false); not suppressed in silent mode.
void childOwnsTerminal(bool owns);

// Around the run of a child: when `consoleChild`, the child owns the terminal for the scope's
// lifetime (so the terminal UI's line stays off the child's output and prompts); otherwise
// nothing happens.
class ConsoleChildScope {
 public:
  explicit ConsoleChildScope(bool consoleChild);
  ~ConsoleChildScope();
  ConsoleChildScope(const ConsoleChildScope&) = delete;
  ConsoleChildScope& operator=(const ConsoleChildScope&) = delete;

 private:
  bool consoleChild_;
};

// Around a nested step that shows its own sub-status: puts the sub-status shown at its
// creation back when it ends.
class SubStatusSaver {
 public:
  SubStatusSaver();
  ~SubStatusSaver();
  SubStatusSaver(const SubStatusSaver&) = delete;
  SubStatusSaver& operator=(const SubStatusSaver&) = delete;

 private:
  int kind_;
  std::string text_;
};

}  // namespace vd
