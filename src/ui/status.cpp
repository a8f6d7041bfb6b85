/*
 * Maps numbered status kinds to localised texts and sends them to the registered ProgressUi,
 * keeping the current status and sub-status ids and the sub-status text in the process-wide
 * StatusLine. Every redraw of a pair rebuilds both parts from that stored state, so the status
 * must be stored before a sub-status can show with it. Silent and console runs skip the line,
 * progress, showing and folder choice. Hiding, visibility, title and terminal hand-over still
 * reach any UI.
 */
#include "ui/status.h"

#include <algorithm>
#include <iterator>

#include "core/exceptions.h"
#include "core/process_wide.h"
#include "core/text.h"
#include "os/process.h"
#include "ui/progress_ui.h"

namespace vd {
namespace {

constexpr int kNoResource = -1;

// Texts by StatusKind.
constexpr StringId kStatusResources[] = {kStrInitializing, kStrSearchingJvm, kStrJvmNotFound,
                                         kStrRunning, kStrPreparingJvm};

StatusLine& state() { return processWide().status; }
bool silent() { return processWide().silent; }
bool console() { return processWide().console; }
// Silent and console runs show no window, no line and no choice.
bool windowless() { return silent() || console(); }
ProgressUi* ui() { return state().ui; }

// Kinds outside the table, such as -1 or 5, yield kNoResource, which showStatus turns into an
// empty line.
int statusResourceFor(int kind) {
  if (kind < 0 || kind >= static_cast<int>(std::size(kStatusResources))) return kNoResource;
  return kStatusResources[kind];
}

// Searching-for and verifying need an insert, so an empty text yields no resource; scanning disks
// ignores the text.
int subStatusResourceFor(int kind, const std::string& text) {
  if (kind == kSubStatusSearchingFor && !text.empty()) return kStrSearchingFor;
  if (kind == kSubStatusScanningDisks) return kStrScanningDisks;
  if (kind == kSubStatusVerifying && !text.empty()) return kStrVerifying;
  return kNoResource;
}

std::string statusText() {
  // A stored id of zero or below, kNoResource included, gives an empty first part; otherwise the
  // current window title is the insert.
  if (state().statusResource <= 0) return std::string();
  return formatResource(static_cast<StringId>(state().statusResource), {ui()->getTitle()});
}

std::string subStatusText() {
  return formatResource(static_cast<StringId>(state().subStatusResource), {state().subStatusText});
}

void refreshStatus() {
  if (!ui()) return;
  std::string status = statusText();
  // Without a sub-status the status goes alone; otherwise both parts go together in one call.
  if (state().subStatusResource <= 0)
    ui()->setStatus(status);
  else
    ui()->setStatusPair(status, subStatusText());
}

// Dropping the sub-status does not redraw: the line keeps the last pair until the next status.
void refreshSubStatus() {
  if (!ui() || state().subStatusResource <= 0) return;
  ui()->setStatusPair(statusText(), subStatusText());
}

}  // namespace

void setProgressUi(ProgressUi* ui) { state().ui = ui; }

void showStatus(int kind) {
  if (windowless()) return;
  // The id is stored even when unknown, so later sub-status redraws also show an empty first part.
  state().statusResource = statusResourceFor(kind);
  if (state().statusResource != kNoResource) {
    refreshStatus();
  } else if (ui()) {
    ui()->setStatus(std::string());
  }
}

void showSubStatus(int kind, const std::string& text) {
  if (windowless()) return;
  int resource = subStatusResourceFor(kind, text);
  state().subStatusResource = resource;
  if (resource != kNoResource) {
    state().subStatusKind = kind;
    state().subStatusText = text;
  } else {
    // Only the kind is reset here: the old text stays stored but is never drawn, because the
    // resource is now kNoResource.
    state().subStatusKind = kSubStatusNone;
  }
  refreshSubStatus();
}

void stepProgress(int n) {
  if (!windowless() && ui()) ui()->advanceProgress(n);
}

void putProgress(int n) {
  if (!windowless() && ui()) ui()->setProgress(n);
}

void showWindow() {
  if (windowless()) {
    // A windowless run still asks any UI to hide at once rather than show.
    hideWindowAfter(0);
    return;
  }
  if (ui()) ui()->show();
}

void setSilentMode(bool silent) { processWide().silent = silent; }
bool isSilentMode() { return silent(); }
void setConsoleMode(bool console) { processWide().console = console; }
bool isConsoleMode() { return console(); }

bool hideWindowAfter(int16_t seconds) { return ui() ? ui()->hideAfter(seconds) : false; }
bool isWindowVisible() { return ui() ? ui()->isVisible() : false; }

// A console run waits for nobody: its messages are lines on standard error.
void messageBox(const std::string& text) {
  // Silent mode suppresses even the console's standard-error lines.
  if (silent()) return;
  if (console())
    os::writeStandardError(text + "\n");
  else if (ui())
    ui()->showMessage(text);
}

std::string messageText(StringId id) {
  // The id must appear in kStringIds; any other id throws before any text lookup.
  if (std::find(std::begin(kStringIds), std::end(kStringIds), id) == std::end(kStringIds))
    throw LauncherException("Invalid status message id: " + std::to_string(id));
  return resourceText(id);
}

void showProductTitle() {
  if (ui()) ui()->setTitle(resourceText(kStrProductName));
}

std::string chooseJvmDestination() {
  if (windowless() || !ui()) return std::string();
  return ui()->chooseFolder();
}

void childOwnsTerminal(bool owns) {
  if (ui()) ui()->childOwnsTerminal(owns);
}

ConsoleChildScope::ConsoleChildScope(bool consoleChild) : consoleChild_(consoleChild) {
  if (consoleChild_) childOwnsTerminal(true);
}

ConsoleChildScope::~ConsoleChildScope() {
  if (consoleChild_) childOwnsTerminal(false);
}

// The destructor replays this kind and text; a saved kind of none resets the stored sub-status
// without redrawing the line.
SubStatusSaver::SubStatusSaver() : kind_(state().subStatusKind), text_(state().subStatusText) {}

// A destructor must not throw: a failure to redraw the line is not worth ending the process.
SubStatusSaver::~SubStatusSaver() {
  try {
    showSubStatus(kind_, text_);
  } catch (...) {
  }
}

}  // namespace vd
