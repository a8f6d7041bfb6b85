// How each command reads and checks its arguments. Arguments are read left to right, each one
// evaluated before the next word is read; the action starts only after all of them are read.
#include "core/exceptions.h"
#include "core/text_scan.h"
#include "instructions/interpreter.h"
#include "instructions/jvm_commands.h"
#include "instructions/variable_ref.h"

namespace vd {
namespace {

// runILaunch and runExecuteLauncher both use this text when the file number is missing.
const char kIdArgumentMissing[] =
    "The first argument to ILAUNCH should be the file index number of the jvm file.";

}  // namespace

std::string InstructionInterpreter::requireWord(Cursor& cursor,
                                                const std::string& missingMessage) const {
  std::string word;
  // nextToken moves cursor.position past the word it reads. With no word left, this throws an
  // error carrying the line number and never returns.
  if (!nextToken(cursor.line, cursor.position, word)) raiseInstructionError(missingMessage);
  return word;
}

// The message covers only a missing word. A word that is there but wrong is judged by
// evaluateBoolean with an empty context, so "2" stops with "Invalid boolean value (2)".
bool InstructionInterpreter::requireBoolean(Cursor& cursor,
                                            const std::string& missingMessage) const {
  return evaluateBoolean(requireWord(cursor, missingMessage), "");
}

// Like requireBoolean: a bad word reports "Invalid numeric expression (...)", not missingMessage.
int32_t InstructionInterpreter::requireNumber(Cursor& cursor,
                                              const std::string& missingMessage) const {
  return evaluateNumber(requireWord(cursor, missingMessage), "");
}

// Goes through readNumber16 rather than the 32-bit reader used by requireNumber.
int16_t InstructionInterpreter::requireShort(Cursor& cursor,
                                             const std::string& missingMessage) const {
  return evaluateShort(requireWord(cursor, missingMessage), "");
}

// Both flags are read before doFindJvm is called, so a bad second flag stops the line before any
// search starts.
void InstructionInterpreter::runFindJvm(Cursor& cursor) {
  const bool showUi = requireBoolean(
      cursor,
      "The first argument to FIND_JVM should be a 1 if the UI should be displayed or a 0 if the "
      "UI should be suppressed.");
  const bool showFailureMessage = requireBoolean(
      cursor,
      "The second argument to FIND_JVM should be a 1 if a find failure message should be "
      "displayed in a UI or 0 if no message should be displayed.");
  commands_.doFindJvm(showUi, showFailureMessage);
}

void InstructionInterpreter::runGoto(Cursor& cursor) {
  const std::string label =
      requireWord(cursor, "The GOTO command requires a label as its only argument.");
  // The loop in runInstructions increments after this returns. With the label on index 4, the next
  // line run is index 5.
  currentLine_ = findLabel(label);
}

void InstructionInterpreter::runILaunch(Cursor& cursor) {
  // The file number is read as 32 bits, but the seconds only as 16 bits.
  const int32_t fileId = requireNumber(cursor, kIdArgumentMissing);
  const int16_t seconds = requireShort(
      cursor,
      "The second argument to ILAUNCH should be the number of seconds to display the UI during "
      "the launch.");
  // This overwrites any earlier launch's code, so runInstructions returns the last one.
  resultCode_ = commands_.doILaunch(fileId, seconds);
}

void InstructionInterpreter::runInitializeUi(Cursor&) { commands_.doInitializeUi(); }

void InstructionInterpreter::runInstallJvm(Cursor& cursor) {
  const std::string wrongMode = "The first argument to INSTALL_JVM should be a 0, 1 or 2.";
  const int32_t mode = requireNumber(cursor, wrongMode);
  // A number such as 3 reads fine but fails here, with the same text used for a missing argument.
  if (mode < 0 || mode > 2) raiseInstructionError(wrongMode);
  commands_.doInstallJvm(mode);
}

void InstructionInterpreter::runJmp0(Cursor& cursor) {
  std::string expression;
  nextToken(cursor.line, cursor.position, expression);  // an empty one fails as it evaluates
  const int32_t value = evaluateNumber(expression, "The second argument to JMP0 must be numeric.");
  // The label is required even when the value is not 0. It is looked up only on a jump, so an
  // unknown label is reported only when the value is 0.
  const std::string label =
      requireWord(cursor, "JMP0 requires a jump label as its second argument.");
  if (value == 0) currentLine_ = findLabel(label);
}

void InstructionInterpreter::runLaunch(Cursor& cursor) {
  // The name may be quoted and is returned already expanded. An unclosed quote throws a
  // LauncherException, not an error carrying the line number.
  const std::string fileName =
      readQuotedArgument(cursor.line, cursor.position, "Invalid jvm file name specified in LAUNCH.");
  const int16_t seconds = requireShort(
      cursor,
      "The second argument to LAUNCH should be the number of seconds to display the UI during "
      "the launch.");
  resultCode_ = commands_.doLaunch(fileName, seconds);
}

void InstructionInterpreter::runSet(Cursor& cursor) {
  // Everything after SET is one statement, split at the first '='. "S1 = a=b" gives the name "S1"
  // and the value "a=b".
  const std::string statement = trimBlanks(cursor.line.substr(cursor.position));
  const size_t equals = statement.find('=');
  if (equals == std::string::npos) raiseInstructionError("SET statement is missing =.");
  // A bad reference or value is an error of this line, not a bare launcher failure.
  try {
    const VariableRef ref =
        parseVariableRef(trimBlanks(statement.substr(0, equals)),
                         "Invalid variable specified on left hand side of SET statement.");
    std::string value = trimBlanks(statement.substr(equals + 1));
    expandArgument(value, "Invalid expression specified for SET command");
    // Strings are stored as script text, so a stored "@S2@" is read again when S1 is expanded
    // later.
    assignVariable(ref, value, "Invalid value specified for SET command");
  } catch (const LauncherException& e) {
    raiseInstructionError(e.message());
  }
}

void InstructionInterpreter::runVerify(Cursor& cursor) {
  const bool showUi = requireBoolean(
      cursor,
      "The first argument to VERIFY should be a 1 if the UI should be displayed or a 0 if the UI "
      "should be suppressed.");
  const bool showFailureMessage = requireBoolean(
      cursor,
      "The second argument to VERIFY should be a 1 if a find failure message should be displayed "
      "in a UI or 0 if no message should be displayed.");
  // The file number comes third, after both flags.
  const int32_t fileId = requireNumber(
      cursor, "The third argument to VERIFY should be the file index number of the jvm file.");
  commands_.doVerify(showUi, showFailureMessage, fileId);
}

void InstructionInterpreter::runExecuteLauncher(Cursor& cursor) {
  // The missing-argument text is ILAUNCH's, as the language has always reported it.
  commands_.doExecuteLauncher(requireNumber(cursor, kIdArgumentMissing));
}

// Nothing is read, so any text after "//" goes unchecked.
void InstructionInterpreter::runComment(Cursor&) {}

}  // namespace vd
