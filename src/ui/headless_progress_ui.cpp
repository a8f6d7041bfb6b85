/*
 * A progress UI that draws nothing. It keeps the status, position, visibility and title, so that
 * the worker code runs the same without a window. Messages still reach the user through a message
 * box.
 */
#include "ui/headless_progress_ui.h"

#include "os/message_box.h"

namespace vd {

int wrapProgress(int value) {
  // Maps any value into 0..99. Example: -7 % 100 is -7, which gives 93.
  int wrapped = value % 100;
  return wrapped < 0 ? wrapped + 100 : wrapped;
}

bool HeadlessProgressUi::create(void*, int) { return true; }
int HeadlessProgressUi::runMessageLoop() { return 0; }

void HeadlessProgressUi::setStatus(const std::string& text) { status_ = text; }

void HeadlessProgressUi::setStatusPair(const std::string& first, const std::string& second) {
  status_ = first + " " + second;
}

void HeadlessProgressUi::advanceProgress(int n) {
  int current = position_.load();
  // Reducing n first keeps the sum small. Example: position 95 plus 110 gives 95 + 10, which wraps
  // to 5. The compare-exchange loop retries until no other thread has changed the position in
  // between.
  while (!position_.compare_exchange_weak(current, wrapProgress(current + n % 100))) {
  }
}

void HeadlessProgressUi::setProgress(int n) { position_ = wrapProgress(n); }

void HeadlessProgressUi::show() { visible_ = true; }

// Without timers a delayed hide has nothing to wait for: the line stays as it is.
bool HeadlessProgressUi::hideAfter(int16_t seconds) {
  // Only an immediate hide changes visibility.
  if (seconds == 0) visible_ = false;
  return true;
}

bool HeadlessProgressUi::isVisible() { return visible_; }

void HeadlessProgressUi::showMessage(const std::string& text) {
  os::showMessageBox(text, title_);
}

// At most 511 characters are returned.
std::string HeadlessProgressUi::getTitle() { return title_.substr(0, 511); }
void HeadlessProgressUi::setTitle(const std::string& text) { title_ = text; }
std::string HeadlessProgressUi::chooseFolder() { return std::string(); }

}  // namespace vd
