#pragma once
// The checks vdpack makes before it writes a launcher: the embedded tag files read with the
// launcher's own reader, the instruction program, the launch script and the jvm files read
// as the launcher will use them, and all of them against the stub's platform. A mistake found
// here would otherwise show only when the packed launcher runs, on the user's machine.
#include <string>
#include <vector>

#include "pack_plan.h"

namespace vd::pack {

// Checks the plan. Returns the warnings, finished lines "FILE:LINE: warning: detail"; the
// first error raises UsageError "FILE:LINE: detail" (no ":LINE" when the problem has none). A
// file that cannot be read raises LauncherException. Reads the files, writes nothing.
std::vector<std::string> checkPlan(const PackPlan& plan);

// The bytes at the start of the file that are not embedded: a tag file's byte order mark, in a
// checked plan (an unchecked one is written byte for byte).
int64_t skippedLeadingBytes(const PackPlan& plan, const PackFile& file);

}  // namespace vd::pack
