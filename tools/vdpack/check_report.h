#pragma once
// What the pack-time checks found: warnings collected, the first error raised.
#include <string>
#include <vector>

namespace vd::pack {

class CheckReport {
 public:
  // Notes "FILE:LINE: warning: detail" ("FILE: warning: detail" without a line).
  void warn(const std::string& file, int line, const std::string& detail);
  // Raises UsageError "FILE:LINE: detail" ("FILE: detail" without a line).
  [[noreturn]] void fail(const std::string& file, int line, const std::string& detail) const;

  const std::vector<std::string>& warnings() const { return warnings_; }

 private:
  std::vector<std::string> warnings_;
};

// "FILE:LINE", or "FILE" when the line is 0.
std::string checkLocation(const std::string& file, int line);

}  // namespace vd::pack
