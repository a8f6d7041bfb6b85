#pragma once
#include <cstdio>
#include <string>

#include "pack_plan.h"

namespace vd::pack {

// Checks the plan (pack_check.h: an error raises UsageError, each warning is written to
// `warnings` as a line "vdpack: FILE:LINE: warning: detail"), then writes the stub (branded
// when plan.branding says so, brand_stub.h; the stub's file is not changed), the files,
// the file index and the trailer (and the tail) to plan.out; the output gets the stub's
// permission bits. A tag file's leading byte order mark is left out. Failures raise
// LauncherException naming plan.out: a missing directory as "cannot write OUT: the directory
// DIR does not exist".
void writeLauncher(const PackPlan& plan, std::FILE* warnings = stderr);

// Prints the file index of a launcher file, one entry a line; failures raise
// LauncherException.
void listLauncher(const std::string& path, std::FILE* out);

// Writes every embedded file into `directory` (created when missing) under its entry name.
// A name that would leave the directory refuses the whole archive before anything is
// written; failures raise LauncherException.
void extractLauncher(const std::string& path, const std::string& directory);

}  // namespace vd::pack
