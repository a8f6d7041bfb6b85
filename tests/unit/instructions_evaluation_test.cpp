/*
 * Table-driven tests of how InstructionInterpreter turns argument text into a 32-bit number, a
 * 16-bit number, a boolean and a label's line index, and of which error each bad input raises.
 * Each case gives the text, a context that is prefixed to any error message, the expected value
 * and the expected Outcome. The value is compared only when the outcome is normal.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "instructions_fixture.h"

namespace vd {
namespace {

using namespace testing;  // the instruction test helpers

class InstructionEvaluationTest : public InstructionsTest {
 protected:
  void SetUp() override {
    // Runs first because the base SetUp resets every variable, so values set before it would be
    // lost.
    InstructionsTest::SetUp();
    setNumericVariable(1, 1);
    setNumericVariable(2, -5);
    // Beyond the 16-bit range, so EvaluateShort can show @N3@ rejected with its expanded value.
    setNumericVariable(3, 40000);
    // Holds digits so that "@S1@0" expands to "120" and parses as 120.
    setStringVariable(1, "12");
  }

  TagFile program;
  testing::RecordingJvmCommands commands;
  InstructionInterpreter interpreter{program, commands};
};

struct NumberCase {
  std::string argument;
  std::string context;
  int32_t value;  // when `expected` is normal
  Outcome expected;
};

// Runs each case through `evaluate` and compares the outcome and, when normal, the value.
void checkCases(const std::vector<NumberCase>& cases,
                const std::function<int32_t(const NumberCase&)>& evaluate) {
  for (const NumberCase& c : cases) {
    // Starts at 0 and stays 0 when evaluate throws; that value is then never compared.
    int32_t value = 0;
    EXPECT_EQ(c.expected, outcomeOf([&] { value = evaluate(c); })) << "[" << c.argument << "]";
    if (c.expected == normal()) {
      EXPECT_EQ(c.value, value) << "[" << c.argument << "]";
    }
  }
}

// The cases show that leading whitespace is skipped and that parsing stops at the first non-digit
// ("12abc" gives 12). References are expanded first. 2147483648, one past the largest int32_t, is
// an error rather than a wrapped value.
TEST_F(InstructionEvaluationTest, EvaluateNumber) {
  const std::vector<NumberCase> cases = {
      {"12abc", "", 12, normal()},
      {" 7", "", 7, normal()},
      {"@N2@", "", -5, normal()},
      {"@S1@0", "", 120, normal()},
      {"-2147483648", "", INT32_MIN, normal()},
      {"abc", "", 0, instructionsError("Invalid numeric expression (abc)")},
      {"@S2@x", "", 0, instructionsError("Invalid numeric expression (x)")},
      {"", "", 0, instructionsError(" Empty expression.")},
      {"x", "The second argument to JMP0 must be numeric.", 0,
       instructionsError("The second argument to JMP0 must be numeric.Invalid numeric expression (x)")},
      {"", "The second argument to JMP0 must be numeric.", 0,
       instructionsError("The second argument to JMP0 must be numeric. Empty expression.")},
      {"2147483648", "", 0, instructionsError("Invalid numeric expression (2147483648)")},
      {"@N9@", "", 0, launcherError(" Variable number is invalid (9)")},
  };
  checkCases(cases, [&](const NumberCase& c) { return interpreter.evaluateNumber(c.argument, c.context); });
}

// The same rules limited to int16_t: 32768 fails, and the error quotes the expanded text, so @N3@
// reports 40000.
TEST_F(InstructionEvaluationTest, EvaluateShort) {
  const std::vector<NumberCase> cases = {
      {"5", "", 5, normal()},
      {"@N2@", "", -5, normal()},
      {"32767", "", 32767, normal()},
      {"-32768", "", -32768, normal()},
      {"32768", "", 0, instructionsError(" Invalid numeric expression (32768)")},
      {"@N3@", "", 0, instructionsError(" Invalid numeric expression (40000)")},
      {"abc", "Ctx.", 0, instructionsError("Ctx. Invalid numeric expression (abc)")},
      {"", "", 0, instructionsError(" Empty expression.")},
  };
  checkCases(cases, [&](const NumberCase& c) { return interpreter.evaluateShort(c.argument, c.context); });
}

// Only 0 and 1 pass. Text that is not numeric fails with the numeric message. Any other number
// fails with the boolean message, which quotes the argument as given.
TEST_F(InstructionEvaluationTest, EvaluateBoolean) {
  const std::vector<NumberCase> cases = {
      {"0", "", 0, normal()},
      {"1", "", 1, normal()},
      {"@N1@", "", 1, normal()},
      {"1x", "", 1, normal()},
      {"2", "", 0, instructionsError(" Invalid boolean value (2)")},
      {"@N2@", "", 0, instructionsError(" Invalid boolean value (@N2@)")},  // as written
      {"-1", "Ctx.", 0, instructionsError("Ctx. Invalid boolean value (-1)")},
      {"yes", "", 0, instructionsError("Invalid numeric expression (yes)")},
  };
  checkCases(cases, [&](const NumberCase& c) { return interpreter.evaluateBoolean(c.argument, c.context); });
}

// Label lines begin with ':' and are indexed from 0 over all program lines. The match is
// case-sensitive, covers the whole rest of the line and takes the first of duplicates. References
// in the requested label are expanded before matching, so "L@N4@" becomes "L5", found at index 7.
TEST_F(InstructionEvaluationTest, FindLabel) {
  TagFile labelled = testing::programOf(
      {":FIRST", "GOTO END", ":END", ":END", ":END now", ":end2", ":@@AT", ":L5"});
  InstructionInterpreter labels(labelled, commands);
  setStringVariable(2, "END");
  setNumericVariable(4, 5);
  struct Case {
    std::string label;
    int32_t index;
    Outcome expected;
  };
  const std::vector<Case> cases = {
      {"FIRST", 0, normal()},
      {"END", 2, normal()},  // the first of two equal lines
      {"@S2@", 2, normal()},
      {"L@N4@", 7, normal()},
      {"end2", 5, normal()},
      {"@@AT", 0, instructionsError("Label not found (@@AT)")},  // the target is ":@AT"
      {"END now", 4, normal()},
      {"end", 0, instructionsError("Label not found (end)")},
      {"NOWHERE", 0, instructionsError("Label not found (NOWHERE)")},
      {"@S3@", 0,
       instructionsError("Label @S3@ resolved to a blank string. Labels cannot be blank.")},
      {"@S", 0, instructionsError("Invalid label specified. Invalid variable specification.")},
      {"@N7@", 0, launcherError("Invalid label specified. Variable number is invalid (7)")},
  };
  for (const Case& c : cases) {
    int32_t index = -1;
    EXPECT_EQ(c.expected, outcomeOf([&] { index = labels.findLabel(c.label); })) << c.label;
    if (c.expected == normal()) {
      EXPECT_EQ(c.index, index) << c.label;
    }
  }
}

}  // namespace
}  // namespace vd
