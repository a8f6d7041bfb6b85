#pragma once
// Access to the process-wide instruction variables S1..S10 and N1..N5 (1-based indices).
// An index out of range raises a LauncherException.
#include <cstdint>
#include <string>

namespace vd {

std::string getStringVariable(int32_t index);
// Stores data: a JVM home, a jvm file's path. A reference inserts it as it is, so a path with
// an "@" in it stays a path.
void setStringVariable(int32_t index, const std::string& text);
// Stores text the program wrote itself (SET): a reference inserts it and the expansion reads
// on inside it, so a stored "@S2@" refers to S2.
void setStringVariableScript(int32_t index, const std::string& text);
// Whether the variable holds text stored by setStringVariableScript (and not changed since).
bool isStringVariableScript(int32_t index);
int32_t getNumericVariable(int32_t index);
void setNumericVariable(int32_t index, int32_t value);

}  // namespace vd
