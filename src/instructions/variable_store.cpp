#include "instructions/variable_store.h"

#include <array>
#include <optional>

#include "core/exceptions.h"
#include "core/process_wide.h"

namespace vd {
namespace {

std::string& stringSlot(int32_t index) {
  auto& strings = processWide().variables.strings;
  if (index < 1 || index > static_cast<int32_t>(strings.size()))
    throw LauncherException("Invalid string variable number: " + std::to_string(index));
  return strings[index - 1];
}

int32_t& numericSlot(int32_t index) {
  auto& numbers = processWide().variables.numbers;
  if (index < 1 || index > static_cast<int32_t>(numbers.size()))
    throw LauncherException("Invalid numeric variable number: " + std::to_string(index));
  return numbers[index - 1];
}

// The script text each string variable was last given by setStringVariableScript. The variable
// holds script text while its value is still that text; any other store makes it data.
std::array<std::optional<std::string>, 10>& scriptTexts() {
  static std::array<std::optional<std::string>, 10> texts;
  return texts;
}

}  // namespace

std::string getStringVariable(int32_t index) { return stringSlot(index); }

void setStringVariable(int32_t index, const std::string& text) {
  stringSlot(index) = text;
  scriptTexts()[index - 1].reset();
}

void setStringVariableScript(int32_t index, const std::string& text) {
  stringSlot(index) = text;
  scriptTexts()[index - 1] = text;
}

bool isStringVariableScript(int32_t index) {
  const std::string& value = stringSlot(index);
  const std::optional<std::string>& script = scriptTexts()[index - 1];
  return script && *script == value;
}
int32_t getNumericVariable(int32_t index) { return numericSlot(index); }
void setNumericVariable(int32_t index, int32_t value) { numericSlot(index) = value; }

}  // namespace vd
