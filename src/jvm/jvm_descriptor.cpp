/*
 * Holds one jvm file's tags. It answers @NAME@ tokens from tag values and lets a search strategy
 * or declared-home check run only when JVM_PROPERTIES is present, since no candidate can be
 * verified without it.
 */
#include "jvm/jvm_descriptor.h"

#include "core/log.h"
#include "os/files.h"

namespace vd {

JvmDescriptor::JvmDescriptor(TagFile tags) : tags_(std::move(tags)), name_(tags_.sourceName()) {}

JvmDescriptor::JvmDescriptor(TagFile tags, std::string name)
    : tags_(std::move(tags)), name_(std::move(name)) {}

JvmDescriptor::~JvmDescriptor() = default;

void JvmDescriptor::resolveToken(std::string& text, char, size_t start, size_t end) const {
  // start and end index the two delimiters. In "x@JVM_HOME@y", start is 1 and end is 10, so the
  // key is JVM_HOME and indices 1 to 10 are replaced. A home of "C:\Java\" gives "xC:\Javay".
  std::string key = text.substr(start + 1, end - start - 1);
  std::string replacement = value(key);
  if (key == "JVM_HOME" && !replacement.empty() && replacement.back() == os::kPathSeparator)
    replacement.pop_back();
  text.replace(start, end - start + 1, replacement);
}

bool JvmDescriptor::hasRequiredProperties() const {
  if (!value("JVM_PROPERTIES").empty()) return true;
  writeLog("Unable to verify " + name_ + " because the JVM_PROPERTIES tag was not specified.",
           kLogWarning);
  return false;
}

std::optional<JvmMatch> JvmDescriptor::verifyDeclaredHome(const CandidateCheck& verify) {
  if (!hasRequiredProperties()) return std::nullopt;
  return verify(*this, value("JVM_HOME"));
}

}  // namespace vd
