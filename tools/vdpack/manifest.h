#pragma once
// A build description in a tag file, the launcher's own text format:
//   STUB:  linux | win64 | win32 | PATH      KIND: 0 to 255      OUT: PATH
//   FILES:
//     TYPE ID PATH [NAME] [compressed=COUNT:SIZE]
//   /:
// Relative paths count from the manifest's directory.
#include <string>

#include "pack_plan.h"

namespace vd::pack {

struct Manifest {
  std::string path;
  // OUT, KIND and FILES; the stub is left empty, since options after the manifest may replace
  // STUB, and a stub name that is not installed must not fail then.
  PackPlan plan;
  std::string stub;  // STUB as written, empty when missing
  int stubLine = 0;
};

// Reads the manifest at `path`; STUB and OUT may be missing (the command line can give them).
// Every problem raises UsageError "PATH:LINE: detail", or "PATH: detail" when it has no line.
Manifest readManifest(const std::string& path);

// The manifest's STUB as a file: a stub name found where vdpack looks for it, any other value
// a path from the manifest's directory. Problems raise UsageError "PATH:LINE: detail".
std::string resolveManifestStub(const Manifest& manifest);

}  // namespace vd::pack
