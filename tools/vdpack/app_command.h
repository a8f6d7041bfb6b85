#pragma once
// `vdpack app MANIFEST`: launchers for every target from one short application manifest.
#include <string>
#include <vector>

namespace vd::pack {

// The arguments after "app". Returns the exit status; a manifest or command line vdpack cannot
// follow raises UsageError.
int runAppCommand(const std::vector<std::string>& args);

}  // namespace vd::pack
