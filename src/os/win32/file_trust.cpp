#include "os/file_trust.h"

namespace vd::os {

// Who may change a file on Windows is told by its access control list, not by an owner and a
// few mode bits; reading and judging ACLs is a concern of its own that the launcher does not
// take on, so every file counts as trusted here.
FileTrust checkFileTrust(const std::string&) { return FileTrust{true, std::string()}; }

}  // namespace vd::os
