/*
 * Runs the INSTRUCTIONS lines of a tag file one at a time. runInstructions walks an index over the
 * lines; runLine reads each line's first word and dispatches through kCommands to a run handler,
 * which reads its arguments and calls the JvmCommands object. GOTO and a taken JMP0 move
 * currentLine_, and the loop then steps past it. raiseInstructionError also reads currentLine_, so
 * each error names the line being run. resultCode_ keeps the last launch's code for
 * runInstructions to return.
 */
#include "instructions/interpreter.h"

#include "core/exceptions.h"
#include "core/text_scan.h"
#include "instructions/jvm_commands.h"

namespace vd {

// Compared in this order against the whole first word of a line, case-sensitively.
const InstructionInterpreter::Command InstructionInterpreter::kCommands[] = {
    {"FIND_JVM", &InstructionInterpreter::runFindJvm},
    {"GOTO", &InstructionInterpreter::runGoto},
    {"ILAUNCH", &InstructionInterpreter::runILaunch},
    {"INITIALIZE_UI", &InstructionInterpreter::runInitializeUi},
    {"INSTALL_JVM", &InstructionInterpreter::runInstallJvm},
    {"JMP0", &InstructionInterpreter::runJmp0},
    {"LAUNCH", &InstructionInterpreter::runLaunch},
    {"SET", &InstructionInterpreter::runSet},
    {"VERIFY", &InstructionInterpreter::runVerify},
    {"EXECUTE_LAUNCHER", &InstructionInterpreter::runExecuteLauncher},
    {"//", &InstructionInterpreter::runComment},
};

InstructionInterpreter::InstructionInterpreter(const TagFile& program, JvmCommands& commands)
    : program_(program), commands_(commands) {}

// Fetched from program_ on each call; runInstructions calls it once per line.
const std::vector<std::string>& InstructionInterpreter::lines() const {
  return program_.values("INSTRUCTIONS");
}

void InstructionInterpreter::raiseInstructionError(const std::string& message) const {
  throw InstructionsException(message, currentLine_ + 1);
}

int32_t InstructionInterpreter::runInstructions() {
  // The count is taken once, before any line runs.
  const int32_t lineCount = static_cast<int32_t>(lines().size());
  currentLine_ = 0;
  resultCode_ = 0;
  // GOTO and a taken JMP0 leave the index on the label line; execution resumes after it.
  for (; currentLine_ < lineCount; ++currentLine_) runLine(lines()[currentLine_]);
  return resultCode_;
}

void InstructionInterpreter::runLine(const std::string& line) {
  Cursor cursor{line};
  std::string word;
  if (!nextToken(line, cursor.position, word)) raiseInstructionError("No command specified.");
  // The rest of a label line is never read. findLabel compares whole lines, so a line ":end x" is
  // not found as ":end".
  if (word[0] == ':') return;  // label line
  for (const Command& command : kCommands) {
    if (word == command.word) {
      (this->*command.run)(cursor);
      return;
    }
  }
  raiseInstructionError("Invalid command (" + word + "). ");
}

// The label is expanded with its ':' already in front, so "@S1@" with S1 = loop looks for the line
// ":loop". When the same label appears on several lines, the first one wins.
int32_t InstructionInterpreter::findLabel(const std::string& label) const {
  std::string target = ":" + label;
  expandVariables(target, "Invalid label specified.");
  if (target == ":")
    raiseInstructionError("Label " + label + " resolved to a blank string. Labels cannot be blank.");
  const std::vector<std::string>& program = lines();
  for (size_t i = 0; i < program.size(); ++i) {
    if (program[i] == target) return static_cast<int32_t>(i);
  }
  raiseInstructionError("Label not found (" + label + ")");
}

}  // namespace vd
