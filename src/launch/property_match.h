#pragma once
// How a value the verification class printed meets the expected value of a JVM_PROPERTIES
// setting ("name=EXPECTED").
#include <string>

namespace vd {

// Three forms of expected value:
// - a version range ("[11,)", "[1.8,9),[11,)"; archive/version_range.h): the line's leading
//   dotted number lies in the range, and a line that does not start with a digit lies in none;
//   a malformed range is met by no line;
// - a value ending in "...": the line starts with the text before the "...";
// - anything else: the line equals it, case and all.
bool propertyValueMatches(const std::string& line, const std::string& expected);

// Whether the expected value is written as a range (bracketed) but does not parse, for the
// warning that tells the jvm file's author why nothing matches.
bool isMalformedVersionRange(const std::string& expected);

}  // namespace vd
