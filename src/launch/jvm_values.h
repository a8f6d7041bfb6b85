#pragma once
// `@NAME@` references to the values of the jvm a command is built for.
#include <string>

#include "jvm/jvm_descriptor.h"

namespace vd {

// `text` with each `@NAME@` replaced by value 0 of the jvm's tag NAME (see expandTokens). The
// values that are paths on this machine, JVM_HOME and JVM_FILE, go in sealed: a home in a
// directory named "at@home" is one path, not the start of a token. The other values are
// jvm file text and are scanned again.
std::string expandJvmValues(const std::string& text, const JvmDescriptor& jvm);

}  // namespace vd
