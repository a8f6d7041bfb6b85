#pragma once
// What vdpack knows of the launcher's two languages, for its checks: the instruction commands
// with the arguments each reads, and the launch script functions with the argument counts each
// takes. These mirror the launcher's own tables (src/instructions/commands.cpp and
// src/launch/launch_functions.cpp), which vdpack cannot link: a command or function added there
// is added here too.
#include <cstddef>
#include <string>
#include <vector>

namespace vd::pack {

// How the interpreter reads one argument of a command.
enum class ArgumentKind {
  kBoolean,     // a number that must be 0 or 1
  kNumber,      // a 32-bit number
  kShort,       // a 16-bit number (seconds)
  kMode,        // INSTALL_JVM's 0, 1 or 2
  kLabel,       // a word naming a label line ":NAME"
  kFileName,    // LAUNCH's jvm file name, a word or a quoted argument
  kFileId,      // the id of an embedded jvm file
  kPosition,    // a position in the list of embedded files
  kAssignment,  // SET's "Vn = value", the rest of the line
};

struct CommandArgument {
  ArgumentKind kind;
  const char* missing;  // the launcher's message when the argument is missing
};

struct InstructionCommand {
  const char* name;
  std::vector<CommandArgument> arguments;
};

// The command of that word, or null. "//" (a comment) is one of them, without arguments.
const InstructionCommand* findInstructionCommand(const std::string& word);
// The command words, for messages: "FIND_JVM, GOTO, ...".
std::string instructionCommandNames();

struct LaunchFunction {
  const char* name;
  size_t minArguments;
  size_t maxArguments;
  const char* countError;  // the launcher's message for another count
};

// The launch script function of that name, or null.
const LaunchFunction* findLaunchFunction(const std::string& name);
std::string launchFunctionNames();

}  // namespace vd::pack
