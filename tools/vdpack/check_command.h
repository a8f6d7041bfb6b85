#pragma once
// `vdpack check MANIFEST`: the checks `vdpack build` makes before it writes, run alone.
#include <string>
#include <vector>

namespace vd::pack {

// The arguments after "check". Returns the exit status; a problem found raises UsageError.
int runCheckCommand(const std::vector<std::string>& args);

}  // namespace vd::pack
