#include "check_command.h"

#include "pack_plan.h"

namespace vd::pack {

int runCheckCommand(const std::vector<std::string>&) {
  throw UsageError("check is not available yet");
}

}  // namespace vd::pack
