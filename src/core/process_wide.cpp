/*
 * Keeps the one ProcessWide object behind a function-local static, created on first use;
 * resetProcessWide replaces it, so references taken before a reset refer to the destroyed object.
 */
#include "core/process_wide.h"

#include <memory>

#include "os/os_family.h"

namespace vd {
namespace {

std::unique_ptr<ProcessWide>& instance() {
  static std::unique_ptr<ProcessWide> state = std::make_unique<ProcessWide>();
  return state;
}

}  // namespace

ProcessWide& processWide() { return *instance(); }

bool isWindows9x() { return processWide().windows9x; }

void initWindows9xFlag() { processWide().windows9x = os::queryWindows9x(); }

void resetProcessWide() { instance() = std::make_unique<ProcessWide>(); }

}  // namespace vd
