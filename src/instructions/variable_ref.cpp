/*
 * Turns text such as "s3" into a VariableRef, then reads or writes the variable it names through
 * the variable store. Every failure is a LauncherException whose message starts with the caller's
 * context.
 */
#include "instructions/variable_ref.h"

#include "core/exceptions.h"
#include "core/text_scan.h"
#include "instructions/variable_store.h"

namespace vd {
namespace {

// Only the type letter is folded to upper case: "s1" and "S1" are the same reference.
char upperType(char c) {
  if (c == 'n') return 'N';
  if (c == 's') return 'S';
  return c;
}

// N runs from 1 to 5, S from 1 to 10.
int32_t highestIndex(char type) { return type == 'N' ? 5 : 10; }

}  // namespace

VariableRef parseVariableRef(const std::string& ref, const std::string& context) {
  const std::string base = context + " ";
  if (ref.size() < 2)
    throw LauncherException(base +
                            "Variable references must be at least 2 characters (e.g. N1 and S10).");
  VariableRef parsed;
  parsed.type = upperType(ref[0]);
  if (parsed.type != 'N' && parsed.type != 'S')
    throw LauncherException(base + "Invalid variable reference (" + ref +
                            "). Must use N or S as the variable type, e.g. N2 or S1.");
  const std::string rest = ref.substr(1);
  // "S10" gives rest "10" and index 10. "N6" and "S0" fail the range check.
  std::optional<int32_t> index = readNumber32(rest);
  if (!index || *index < 1 || *index > highestIndex(parsed.type))
    throw LauncherException(base + "Variable number is invalid (" + rest + ")");
  parsed.index = *index;
  return parsed;
}

std::string variableText(const VariableRef& ref) {
  // Numbers are written in decimal, so -3 becomes "-3".
  if (ref.type == 'N') return std::to_string(getNumericVariable(ref.index));
  return getStringVariable(ref.index);
}

void assignVariable(const VariableRef& ref, const std::string& value, const std::string& context) {
  if (ref.type != 'N') {
    // Every string assigned here is stored as script text, never as data.
    setStringVariableScript(ref.index, value);
    return;
  }
  // "abc" or an empty value does not read as a number and throws.
  std::optional<int32_t> number = readNumber32(value);
  if (!number) throw LauncherException(context + " " + "Invalid numeric expression in " + value);
  setNumericVariable(ref.index, *number);
}

}  // namespace vd
