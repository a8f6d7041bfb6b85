/*
 * Runs `vdpack check`. parsePlanOptions reads the arguments into a plan, and checkPlan returns its
 * warnings; each warning is printed to stderr, and a one-line summary goes to stdout. Errors
 * arrive as exceptions, so reaching the end always returns 0.
 */
#include "check_command.h"

#include <cstdio>

#include "pack_check.h"
#include "pack_plan.h"

namespace vd::pack {

int runCheckCommand(const std::vector<std::string>& args) {
  if (args.empty()) throw UsageError("check wants a MANIFEST or build options (see vdpack --help)");
  const PackPlan plan = parsePlanOptions(args, false);
  const std::vector<std::string> warnings = checkPlan(plan);
  for (const std::string& warning : warnings) std::fprintf(stderr, "vdpack: %s\n", warning.c_str());
  // A first argument starting with "--" means build options rather than a manifest, so no file
  // name exists to print.
  const std::string name = args[0].rfind("--", 0) == 0 ? "the launcher's files" : args[0];
  if (warnings.empty())
    std::printf("%s: no problems found\n", name.c_str());
  else
    std::printf("%s: no errors, %zu warning%s\n", name.c_str(), warnings.size(),
                warnings.size() == 1 ? "" : "s");
  return 0;
}

}  // namespace vd::pack
