#pragma once
// The order in which the matches of a wildcard hint are tried: the newest version first.
#include <string>
#include <vector>

namespace vd {

// The version a directory or registry key name carries: the run of digits and dots that
// starts at its first digit, without trailing dots ("jdk-11.0.2+9" gives "11.0.2",
// "jdk1.8.0_392" gives "1.8.0"); empty when the name holds no digit.
std::string versionInName(const std::string& name);

// Sorts names by their versions, highest first; names without a version come last, and equal
// versions go by name.
void sortNewestFirst(std::vector<std::string>& names);

}  // namespace vd
