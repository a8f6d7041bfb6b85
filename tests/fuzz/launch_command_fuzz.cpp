// The launch script's expansion on arbitrary text: a command template, the jvm file's values it
// refers to and an environment variable. Every input ends in a command line or a
// LauncherException, within the expansion's bounds. The input is split at NUL bytes: the
// command, then JVM_HOME, REQ_JAVA_ARGS and the variable VD_FUZZ.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "archive/tag_file.h"
#include "core/exceptions.h"
#include "core/process_wide.h"
#include "embedded/run_context.h"
#include "jvm/jvm_descriptor.h"
#include "launch/launch_script.h"
#include "platform/temp_files.h"

namespace {

// Past the expansion guard's 16 MiB a command is refused, so nothing longer may come back.
constexpr size_t kLongestCommand = 17u << 20;

std::vector<std::string> partsOf(const uint8_t* data, size_t size, size_t count) {
  std::vector<std::string> parts(count);
  size_t part = 0;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && part + 1 < count) {
      ++part;
      continue;
    }
    parts[part].push_back(static_cast<char>(data[i]));
  }
  return parts;
}

vd::JvmDescriptor jvmWith(const std::string& home, const std::string& javaArgs) {
  vd::TagFile tags;
  tags.add("JVM_HOME", home);
  tags.add("JVM_EXE", "bin/java");
  tags.add("SYSTEM", " -D");
  tags.add("SYSTEM_SEPARATOR", "=");
  tags.add("CLASSPATH", " -cp ");
  tags.add("CLASSPATH_SEPARATOR", ":");
  tags.add("REQ_JAVA_ARGS", javaArgs);
  return vd::JvmDescriptor(std::move(tags), "fuzz.jvm");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> parts = partsOf(data, size, 4);
  vd::resetProcessWide();
  // Nothing the expansion may touch is on disk: no archive, no side files, no temporary files.
  vd::RunContext run;
  run.settings.launcherFile = "/nonexistent/vd-fuzz/launcher";
  run.settings.origLauncherFile = "/nonexistent/vd-fuzz/setup";
  vd::setTempDirectory("/nonexistent/vd-fuzz/tmp/");
  setenv("VD_FUZZ", parts[3].c_str(), 1);
  vd::JvmDescriptor jvm = jvmWith(parts[1], parts[2]);
  try {
    vd::LaunchScript script(parts[0], true, false, run);
    std::string command = script.buildCommand(jvm);
    if (command.size() > kLongestCommand) __builtin_trap();
  } catch (const vd::LauncherException&) {
  }
  return 0;
}
