#include "app_command.h"

#include "pack_plan.h"

namespace vd::pack {

int runAppCommand(const std::vector<std::string>&) { throw UsageError("app is not available yet"); }

}  // namespace vd::pack
