#pragma once
// Verifying a candidate JVM: its executable runs the verification class, which prints a magic
// line and then the value of each Java system property the jvm file requires.
#include <string>
#include <vector>

#include <optional>

#include "embedded/run_context.h"
#include "jvm/jvm_descriptor.h"

namespace vd {

inline constexpr const char* kVerificationMagicLine = "1739021872";

struct ExpectedProperty {
  std::string name;
  std::string value;  // exact, a prefix ending in "...", or a version range ("[11,)");
                      // launch/property_match.h
};

struct VerificationCommand {
  std::string text;  // a launch script command, expanded for the jvm when run; the home and
                     // the class path in it are sealed (launch/inserted_text.h)
  std::vector<ExpectedProperty> expected;
};

// The command for `home`: the executable in quotes, the class path, the required Java
// arguments, the class name and one property name per well-formed JVM_PROPERTIES value (the
// others are logged as warnings and left out). An expected value written as a range that does
// not parse is logged as a warning too, but kept: it matches no output.
VerificationCommand buildVerificationCommand(const JvmDescriptor& jvm, const std::string& home,
                                             const std::string& classPath,
                                             const std::string& className);

// Runs the verification class with the jvm's executable below `home`; a match when its output
// passes. JVM_HOME is set to `home` whatever the outcome. A java that cannot be started (not
// executable, not a program) gives no match and a warning in the log: it fails this candidate,
// not the search.
std::optional<JvmMatch> verifyCandidate(RunContext& run, JvmDescriptor& jvm,
                                        const std::string& home, const std::string& classPath,
                                        const std::string& className);

// Whether the output holds the magic line followed by the expected values, one per line.
// Output that ends early leaves the remaining properties unchecked; no magic line logs
// "Invalid magic value: " and the last line read.
bool verificationOutputMatches(const std::string& output,
                               const std::vector<ExpectedProperty>& expected);

}  // namespace vd
