// Numeric and boolean arguments: expanded first, then read as decimal numbers.
#include "core/text_scan.h"
#include "instructions/interpreter.h"

namespace vd {

namespace {

// The copy lets error messages quote the expanded text while the caller's argument is left as it
// was.
std::string expandedCopy(const InstructionInterpreter& interpreter, const std::string& argument,
                         const std::string& context) {
  std::string expanded = argument;
  interpreter.expandVariables(expanded, context);
  return expanded;
}

}  // namespace

int32_t InstructionInterpreter::evaluateNumber(const std::string& argument,
                                               const std::string& context) const {
  const std::string expanded = expandedCopy(*this, argument, context);
  // When the text does not read as a 32-bit number, execution falls through to the error.
  if (std::optional<int32_t> value = readNumber32(expanded)) return *value;
  raiseInstructionError(context + "Invalid numeric expression (" + expanded + ")");
}

int16_t InstructionInterpreter::evaluateShort(const std::string& argument,
                                              const std::string& context) const {
  const std::string expanded = expandedCopy(*this, argument, context);
  if (std::optional<int16_t> value = readNumber16(expanded)) return *value;
  raiseInstructionError(context + " Invalid numeric expression (" + expanded + ")");
}

// Only 0 and 1 pass. "@N1@" with N1 = 2 expands to 2 and fails, and the message quotes the
// unexpanded "@N1@" because it uses argument.
bool InstructionInterpreter::evaluateBoolean(const std::string& argument,
                                             const std::string& context) const {
  const int32_t value = evaluateNumber(argument, context);
  if (value != 0 && value != 1)
    raiseInstructionError(context + " Invalid boolean value (" + argument + ")");
  return value == 1;
}

}  // namespace vd
