/*
 * Builds the launch command for one jvm and resolves the tokens that expandTokens finds in it.
 * buildCommand makes the jvm current, expands `%NAME%(...)` calls through resolveFunction, then
 * the jvm's `@NAME@` values, then `#NAME#` environment variables, and last unseals the result.
 * functionDepth_ counts calls resolved inside one another and stops them past kMaxFunctionDepth.
 */
#include "launch/launch_script.h"

#include "launch/inserted_text.h"
#include "launch/jvm_values.h"
#include "launch/launch_functions.h"
#include "launch/token_expansion.h"
#include "os/process.h"

namespace vd {
namespace {

// Sets the jvm for the duration of one build, also when the build fails.
class CurrentJvmScope {
 public:
  CurrentJvmScope(const JvmDescriptor*& slot, const JvmDescriptor& jvm) : slot_(slot) {
    slot_ = &jvm;
  }
  // The slot is cleared rather than given back an earlier value, so after a build, even one that
  // threw, currentJvm() falls back to the empty jvm.
  ~CurrentJvmScope() { slot_ = nullptr; }
  CurrentJvmScope(const CurrentJvmScope&) = delete;
  CurrentJvmScope& operator=(const CurrentJvmScope&) = delete;

 private:
  const JvmDescriptor*& slot_;
};

class DepthScope {
 public:
  // The destructor decrements, so a function that throws leaves the depth balanced.
  explicit DepthScope(int& depth) : depth_(depth) { ++depth_; }
  ~DepthScope() { --depth_; }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

// captureOutput_ and includeClassPathArchives_ keep their default of true here.
LaunchScript::LaunchScript(const TagFile& tags, RunContext& run)
    : run_(run),
      command_(tags.get("COMMAND")),
      displayConsole_(tags.getBoolean("DISPLAY_CONSOLE", false)),
      autoSetWorkingDir_(tags.getBoolean("AUTO_SET_WORKING_DIR", true)),
      description_(tags.get("DESC")),
      archive_(tags.get("ARCHIVE")) {}

LaunchScript::LaunchScript(std::string commandText, bool captureOutput,
                           bool includeClassPathArchives, RunContext& run)
    : run_(run),
      command_(std::move(commandText)),
      captureOutput_(captureOutput),
      includeClassPathArchives_(includeClassPathArchives) {}

std::string LaunchScript::buildCommand(const JvmDescriptor& jvm) {
  CurrentJvmScope scope(currentJvm_, jvm);
  std::string s = expandTokens(command_, '%', *this);
  s = expandJvmValues(s, jvm);
  return unsealedCommandLine(expandTokens(s, '#', *this));
}

void LaunchScript::resolveToken(std::string& text, char delimiter, size_t start, size_t end) const {
  if (delimiter == '%') {
    resolveFunction(text, start, end);
    return;
  }
  std::string name = text.substr(start + 1, end - start - 1);
  // The replacement covers the closing delimiter too, end - start + 1 characters: "#HOME#" at 0
  // spans 6. An unset variable yields nothing.
  text.replace(start, end - start + 1, os::getEnvironmentVariable(name).value_or(std::string()));
}

void LaunchScript::resolveFunction(std::string& text, size_t start, size_t end) const {
  DepthScope depth(functionDepth_);
  // The depth is counted before the check, so the outermost call has depth 1.
  if (functionDepth_ > kMaxFunctionDepth) raiseFunctionsTooDeep(text);
  callLaunchFunction(*this, text, start, end);
}

}  // namespace vd
