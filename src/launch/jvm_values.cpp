/*
 * Expands @NAME@ references from the jvm descriptor, sealing the JVM_HOME and JVM_FILE values as
 * inserted paths.
 */
#include "launch/jvm_values.h"

#include "launch/inserted_text.h"
#include "launch/token_expansion.h"

namespace vd {
namespace {

bool isPathValue(const std::string& name) { return name == "JVM_HOME" || name == "JVM_FILE"; }

class JvmValueResolver : public TokenResolver {
 public:
  explicit JvmValueResolver(const JvmDescriptor& jvm) : jvm_(jvm) {}

  void resolveToken(std::string& text, char delimiter, size_t start, size_t end) const override {
    // start and end index both delimiters: "@JVM_HOME@" at 0 ends at 9, so the token is 10 long.
    const size_t tokenLength = end - start + 1;
    const std::string name = text.substr(start + 1, tokenLength - 2);
    const size_t before = text.size();
    jvm_.resolveToken(text, delimiter, start, end);
    if (!isPathValue(name)) return;
    // The value's length follows from the change in size: a 10-byte token in 30 bytes of text
    // leaving 26 gives 26 + 10 - 30 = 6.
    const size_t valueLength = text.size() + tokenLength - before;
    text.replace(start, valueLength, sealInserted(text.substr(start, valueLength)));
  }

 private:
  const JvmDescriptor& jvm_;
};

}  // namespace

std::string expandJvmValues(const std::string& text, const JvmDescriptor& jvm) {
  return expandTokens(text, '@', JvmValueResolver(jvm));
}

}  // namespace vd
