/*
 * Holds the two lookup tables the pack-time checks consult. One lists the instruction commands,
 * each with the ordered kinds of argument it reads and the launcher's message when one is missing.
 * The other lists the launch script functions with their allowed argument counts. Lookups scan
 * linearly by exact, case-sensitive name and return a pointer into a table that lives for the
 * whole program, or null. The name-list helpers build comma-separated text for messages.
 */
#include "check_tables.h"

#include <limits>

namespace vd::pack {
namespace {

// Shared by ILAUNCH's first argument and EXECUTE_LAUNCHER's only argument, so both report the same
// missing-argument message.
const char kIdMissing[] =
    "The first argument to ILAUNCH should be the file index number of the jvm file.";

const std::vector<InstructionCommand>& commands() {
  using K = ArgumentKind;
  // A function-local static is built once, on the first call, and is never changed afterwards.
  // This keeps the pointers that findInstructionCommand returns valid for the program's lifetime.
  static const std::vector<InstructionCommand> table = {
      {"FIND_JVM",
       {{K::kBoolean,
         "The first argument to FIND_JVM should be a 1 if the UI should be displayed or a 0 if "
         "the UI should be suppressed."},
        {K::kBoolean,
         "The second argument to FIND_JVM should be a 1 if a find failure message should be "
         "displayed in a UI or 0 if no message should be displayed."}}},
      {"GOTO", {{K::kLabel, "The GOTO command requires a label as its only argument."}}},
      {"ILAUNCH",
       {{K::kFileId, kIdMissing},
        {K::kShort,
         "The second argument to ILAUNCH should be the number of seconds to display the UI "
         "during the launch."}}},
      {"INITIALIZE_UI", {}},
      {"INSTALL_JVM", {{K::kMode, "The first argument to INSTALL_JVM should be a 0, 1 or 2."}}},
      {"JMP0",
       {{K::kNumber, "The second argument to JMP0 must be numeric. Empty expression."},
        {K::kLabel, "JMP0 requires a jump label as its second argument."}}},
      {"LAUNCH",
       {{K::kFileName, "Invalid jvm file name specified in LAUNCH."},
        {K::kShort,
         "The second argument to LAUNCH should be the number of seconds to display the UI "
         "during the launch."}}},
      {"SET", {{K::kAssignment, "SET statement is missing =."}}},
      {"VERIFY",
       {{K::kBoolean,
         "The first argument to VERIFY should be a 1 if the UI should be displayed or a 0 if "
         "the UI should be suppressed."},
        {K::kBoolean,
         "The second argument to VERIFY should be a 1 if a find failure message should be "
         "displayed in a UI or 0 if no message should be displayed."},
        {K::kFileId,
         "The third argument to VERIFY should be the file index number of the jvm file."}}},
      {"EXECUTE_LAUNCHER", {{K::kPosition, kIdMissing}}},
      {"//", {}},
  };
  return table;
}

// As a maxArguments this means no upper bound. CP uses it together with an empty countError, since
// no count is wrong for it.
constexpr size_t kAnyCount = std::numeric_limits<size_t>::max();

// Each row gives the inclusive range minArguments..maxArguments; a count outside it gets
// countError. REPLACE, for example, accepts exactly 3.
constexpr LaunchFunction kFunctions[] = {
    {"REPLACE", 3, 3, "REPLACE function requires 3 arguments."},
    {"RUNTIME_SYSTEMPROP", 0, 0, "RUNTIME_SYSTEMPROP function takes no arguments."},
    {"RUNTIME_JAVAARGS", 0, 0, "RUNTIME_JAVAARGS function takes no arguments."},
    {"SYSTEMPROP", 2, 2, "SYSTEMPROP function requires 2 arguments."},
    {"CP", 0, kAnyCount, ""},
    {"IF_EXISTS", 2, 2, "IF_EXISTS function requires 2 arguments."},
    {"LAUNCHER_FILE", 0, 0, "LAUNCHER_FILE function takes 0 arguments."},
    {"LAUNCHER_DIR", 0, 0, "LAUNCHER_DIR function takes 0 arguments."},
    {"APPLICATION_ARCHIVE", 0, 1, "APPLICATION_ARCHIVE function takes 0 arguments."},
    {"TEMP_DIR", 0, 0, "TEMP_DIR function takes 0 arguments."},
};

}  // namespace

const InstructionCommand* findInstructionCommand(const std::string& word) {
  for (const InstructionCommand& command : commands())
    if (word == command.name) return &command;
  return nullptr;
}

std::string instructionCommandNames() {
  std::string names;
  for (const InstructionCommand& command : commands())
    if (std::string(command.name) != "//")
      names += (names.empty() ? "" : ", ") + std::string(command.name);
  return names;
}

const LaunchFunction* findLaunchFunction(const std::string& name) {
  for (const LaunchFunction& function : kFunctions)
    if (name == function.name) return &function;
  return nullptr;
}

std::string launchFunctionNames() {
  std::string names;
  // Each name is wrapped in percent signs as it is written in a launch script, giving "%REPLACE%,
  // %RUNTIME_SYSTEMPROP%, ..."; only the first name has no leading comma.
  for (const LaunchFunction& function : kFunctions)
    names += (names.empty() ? "%" : ", %") + std::string(function.name) + "%";
  return names;
}

}  // namespace vd::pack
