#pragma once
#include <string>

namespace vd::os {

// Full path of the running executable.
std::string moduleFileName();

}  // namespace vd::os
