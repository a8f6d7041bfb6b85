/*
 * Formats each finding with its location. Warnings accumulate in the report and are read back
 * through warnings(), while fail throws at once, so the first error ends the checks.
 */
#include "check_report.h"

#include "pack_plan.h"

namespace vd::pack {

std::string checkLocation(const std::string& file, int line) {
  // Only a positive line adds the suffix: ("a.txt", 12) gives "a.txt:12", while ("a.txt", 0) gives
  // "a.txt".
  return line > 0 ? file + ":" + std::to_string(line) : file;
}

void CheckReport::warn(const std::string& file, int line, const std::string& detail) {
  warnings_.push_back(checkLocation(file, line) + ": warning: " + detail);
}

void CheckReport::fail(const std::string& file, int line, const std::string& detail) const {
  throw UsageError(checkLocation(file, line) + ": " + detail);
}

}  // namespace vd::pack
