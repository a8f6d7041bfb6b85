/*
 * Builds the system property and extra Java argument text of the Java command from jvm descriptor
 * values and the .sp and .ja side files next to the launcher, joining the parts with single
 * spaces.
 */
#include "launch/java_arguments.h"

#include "launch/jvm_values.h"
#include "launch/side_files.h"

namespace vd {
namespace {

// Empty parts are skipped so that no doubled or leading space appears.
void appendWithSpace(std::string& result, const std::string& part) {
  if (part.empty()) return;
  if (!result.empty()) result += ' ';
  result += part;
}

}  // namespace

std::string systemProperty(const JvmDescriptor& jvm, const std::string& name,
                           const std::string& value) {
  return jvm.value("SYSTEM") + name + jvm.value("SYSTEM_SEPARATOR") + expandJvmValues(value, jvm);
}

std::string runtimeSystemProperties(const JvmDescriptor& jvm, const std::string& launcherPath) {
  std::string result;
  // A missing .sp file reads as no lines and yields "".
  for (const std::string& line :
       readTrimmedLines(sideFilePath(launcherPath, ".sp")).value_or(std::vector<std::string>{})) {
    // Splitting at the first '=' lets a value hold '=': "a=b=c" gives name a and value b=c; lines
    // without '=' are skipped.
    size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    appendWithSpace(result, systemProperty(jvm, line.substr(0, equals), line.substr(equals + 1)));
  }
  return result;
}

std::string runtimeJavaArguments(const JvmDescriptor& jvm, const std::string& launcherPath) {
  std::string result;
  for (const std::string& line :
       readTrimmedLines(sideFilePath(launcherPath, ".ja")).value_or(std::vector<std::string>{}))
    appendWithSpace(result, expandJvmValues(line, jvm));
  std::string required = jvm.value("REQ_JAVA_ARGS");
  if (!required.empty()) result += " " + required;
  return result;
}

}  // namespace vd
