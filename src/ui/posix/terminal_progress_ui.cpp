/*
 * Shows progress as one status line on a terminal. create starts the worker body on its own
 * thread. runMessageLoop must follow on the main thread: it waits for the worker in 100 ms slices,
 * runs the delayed hide and, while animating, steps the bar. mutex_ guards the status, title,
 * visibility and drawn-line state, while position_ is atomic. The line is drawn only while
 * visible, not withdrawn, not given up to a child, and when standard error is a terminal.
 */
#include "ui/posix/terminal_progress_ui.h"

#include "core/exceptions.h"
#include "core/process_wide.h"
#include "core/text.h"
#include "ui/headless_progress_ui.h"
#include "ui/posix/terminal_status_line.h"
#include "ui/status.h"

namespace vd {
namespace {

constexpr auto kAnimationPeriod = std::chrono::milliseconds(100);
constexpr int kAnimationStep = 5;

}  // namespace

TerminalProgressUi::TerminalProgressUi(const CommandLineArguments& arguments, WorkerBody body,
                                       TerminalDevice& terminal)
    : arguments_(arguments), body_(body), terminal_(terminal) {}

TerminalProgressUi::~TerminalProgressUi() {
  // Joins the worker when runMessageLoop did not, since the thread uses this object.
  if (worker_.joinable()) worker_.join();
}

bool TerminalProgressUi::create(void*, int) {
  created_ = true;
  worker_ = std::thread([this] { runWorkerBody(); });
  return true;
}

void TerminalProgressUi::runWorkerBody() {
  try {
    body_(arguments_, *this);
  } catch (...) {
    // Any exception from the body ends the run with exit code -1.
    processWide().exitCode = -1;
  }
  // The flag is set under the lock so that the waiting predicate cannot miss it.
  std::lock_guard<std::mutex> lock(mutex_);
  workerDone_ = true;
  workerEnded_.notify_all();
}

// The main thread plays the dialog's timers until the worker is done.
int TerminalProgressUi::runMessageLoop() {
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // Returns true once the worker is done, otherwise after a 100 ms timeout.
      if (workerEnded_.wait_for(lock, kAnimationPeriod, [this] { return workerDone_; })) break;
    }
    if (tickTimers()) {
      try {
        stepProgress(kAnimationStep);
      } catch (...) {
      }
    }
  }
  // Joined before the final erase, so the worker can no longer draw after it.
  worker_.join();
  std::lock_guard<std::mutex> lock(mutex_);
  eraseLocked();
  return processWide().exitCode;
}

bool TerminalProgressUi::tickTimers() {
  std::lock_guard<std::mutex> lock(mutex_);
  // When the deadline of hideAfter has passed, the animation stops and the line is hidden and
  // erased.
  if (hideAt_ && Clock::now() >= *hideAt_) {
    hideAt_.reset();
    animating_ = false;
    visible_ = false;
    eraseLocked();
  }
  return animating_;
}

void TerminalProgressUi::setStatus(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  status_ = text;
  // A new status brings back a line withdrawn by childOwnsTerminal(false).
  withdrawn_ = false;
  redrawLocked();
}

void TerminalProgressUi::setStatusPair(const std::string& first, const std::string& second) {
  setStatus(formatText("%1!s! %2!s!", {first, second}));
}

void TerminalProgressUi::requireCreated() const {
  // Progress calls made before create raise a LauncherException.
  if (!created_) throw LauncherException(resourceText(kStrNoProgressBar));
}

void TerminalProgressUi::advanceProgress(int n) {
  requireCreated();
  int current = position_.load();
  // Same wrapping as the headless UI: 95 plus 10 gives 5.
  while (!position_.compare_exchange_weak(current, wrapProgress(current + n % 100))) {
  }
  std::lock_guard<std::mutex> lock(mutex_);
  redrawLocked();
}

void TerminalProgressUi::setProgress(int n) {
  requireCreated();
  position_ = wrapProgress(n);
  std::lock_guard<std::mutex> lock(mutex_);
  redrawLocked();
}

void TerminalProgressUi::show() {
  std::lock_guard<std::mutex> lock(mutex_);
  visible_ = true;
  withdrawn_ = false;
  redrawLocked();
}

// A negative time has no end: the bar runs and the line stays.
bool TerminalProgressUi::hideAfter(int16_t seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (seconds == 0) {
    visible_ = false;
    eraseLocked();
    return true;
  }
  // A positive time sets the deadline. A negative one leaves hideAt_ as it is while the animation
  // still starts.
  if (seconds > 0) hideAt_ = Clock::now() + std::chrono::seconds(seconds);
  animating_ = true;
  return true;
}

bool TerminalProgressUi::isVisible() {
  std::lock_guard<std::mutex> lock(mutex_);
  return visible_;
}

void TerminalProgressUi::showMessage(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The message goes on its own line, then the status line is drawn again below it.
  eraseLocked();
  terminal_.write(title_.empty() ? text + "\n" : title_ + ": " + text + "\n");
  redrawLocked();
}

std::string TerminalProgressUi::getTitle() {
  std::lock_guard<std::mutex> lock(mutex_);
  return title_.substr(0, 511);
}

void TerminalProgressUi::setTitle(const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  title_ = text;
}

std::string TerminalProgressUi::chooseFolder() {
  return prompt(resourceText(kStrChooseJvmDestination));
}

void TerminalProgressUi::childOwnsTerminal(bool owns) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Taking the terminal erases the line. Giving it back only marks it withdrawn, so it stays away
  // until the next setStatus or show.
  if (owns)
    eraseLocked();
  else
    withdrawn_ = true;
  childOwnsTerminal_ = owns;
}

void TerminalProgressUi::stopTimers() {
  // Visibility is left as it is; only the pending hide and the animation stop.
  std::lock_guard<std::mutex> lock(mutex_);
  hideAt_.reset();
  animating_ = false;
}

// The lock is held while the user types, so the status line stays off the answer's line.
std::string TerminalProgressUi::prompt(const std::string& question) {
  std::lock_guard<std::mutex> lock(mutex_);
  eraseLocked();
  std::string answer = askTerminal(terminal_, question);
  redrawLocked();
  return answer;
}

// The new line replaces the old one in place; an old line that a narrower terminal now wraps
// is erased whole first, or its first rows would stay behind.
void TerminalProgressUi::redrawLocked() {
  // The drawing conditions must all hold. Nothing is written otherwise, and drawn_ keeps the last
  // line that was drawn.
  if (!visible_ || childOwnsTerminal_ || withdrawn_ || !terminal_.isTerminal()) return;
  int columns = terminal_.columns();
  const TextColumns& measure = terminal_.textColumns();
  std::string line = renderStatusLine(status_, position_, columns, measure);
  // Counts the rows the old line takes at today's width. Only a one-row line can be rewritten in
  // place.
  bool oneRow = statusLineRows(drawnColumns_, columns) == 1;
  if (line == drawn_ && oneRow) return;
  // In place, the cursor returns to the start of the row and ESC[K clears what the old line left
  // past the new one's end.
  terminal_.write(oneRow ? "\r" + line + "\x1b[K" : eraseStatusLine(drawnColumns_, columns) + line);
  drawn_ = line;
  // The width is kept so that a later erase knows how many rows to clear.
  drawnColumns_ = measure.width(line);
}

void TerminalProgressUi::eraseLocked() {
  // With nothing drawn, nothing is written.
  if (drawn_.empty()) return;
  terminal_.write(eraseStatusLine(drawnColumns_, terminal_.columns()));
  drawn_.clear();
  drawnColumns_ = 0;
}

}  // namespace vd
