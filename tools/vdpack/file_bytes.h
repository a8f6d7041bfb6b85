#pragma once
// Whole files read into memory, for the inputs vdpack rewrites or parses as a whole (a stub
// to brand, an icon).
#include <cstdint>
#include <string>
#include <vector>

namespace vd::pack {

// The bytes of `path`. A file that cannot be opened (or is a directory) raises
// LauncherException "cannot open WHATPATH", a failed read "cannot read WHATPATH", where
// `what` names the kind of file ("the icon file ") or is empty.
std::vector<uint8_t> readFileBytes(const std::string& path, const std::string& what = "");

}  // namespace vd::pack
