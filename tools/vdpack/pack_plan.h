#pragma once
// What `vdpack build` is asked to write: the stub, the files to embed and the trailer's kind.
#include <cstdint>
#include <string>
#include <vector>

#include "branding.h"

namespace vd::pack {

struct PackFile {
  int type = 0;
  int32_t fileId = 0;
  std::string path;
  std::string name;
  bool compressed = false;
  uint32_t decompressedCount = 0;
  uint32_t decompressedSize = 0;
};

struct PackPlan {
  std::string stub;
  std::string out;
  uint8_t kind = 0;
  std::vector<PackFile> files;
  uint64_t tailBytes = 0;
  // false: written without the pack-time checks (--no-check), for a launcher that is meant to
  // meet a mistake at run time, as the launcher's own tests do.
  bool checked = true;
  // Written into the copy of a Windows stub (brand_stub.h); empty: the stub is copied as it is.
  Branding branding;
};

// A command line vdpack cannot follow; the message says why.
class UsageError {
 public:
  explicit UsageError(std::string message) : message_(std::move(message)) {}
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

// The arguments after "build": an optional manifest first, then options, which override its
// STUB, OUT and KIND, add files after its own and give the branding of a Windows stub. The
// manifest's STUB is looked up only when no --stub replaces it. Raises UsageError, also for a
// branding value that cannot be used and for branding with a stub that is no Windows program.
PackPlan parseBuildOptions(const std::vector<std::string>& args);
// The same for a command that writes nothing (`vdpack check`): OUT may be missing.
PackPlan parsePlanOptions(const std::vector<std::string>& args, bool needOut);

}  // namespace vd::pack
