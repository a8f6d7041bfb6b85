/*
 * Evaluates the `%NAME%(...)` function calls found while a launch script command is expanded.
 * callLaunchFunction looks the name up in kFunctions, reads the argument list that follows and
 * checks its count against the entry's bounds. It then replaces the whole call with what the
 * entry's body returns. Each body gets a Call whose jvm is the script's current one, which is set
 * only while buildCommand runs. Paths from this machine come back sealed, so later passes do not
 * read them as tokens.
 */
#include "launch/launch_functions.h"

#include "launch/application_archive.h"
#include "launch/argument_list.h"
#include "launch/class_path.h"
#include "launch/inserted_text.h"
#include "launch/java_arguments.h"
#include "launch/jvm_values.h"
#include "launch/launch_script.h"
#include "launch/launch_script_error.h"
#include "launch/token_expansion.h"
#include "os/files.h"
#include "platform/temp_files.h"

namespace vd {
namespace {

using Arguments = std::vector<std::string>;

// The arguments stay as written; expanded(i) gives argument i with its `@NAME@` jvm values filled
// in.
struct Call {
  const LaunchScript& script;
  const std::string& text;  // the text being expanded, for error reports
  const Arguments& args;
  const JvmDescriptor& jvm() const { return script.currentJvm(); }
  std::string expanded(size_t i) const { return expandJvmValues(args[i], jvm()); }
};

using FunctionBody = std::string (*)(const Call&);

// countError is the message raised when the argument count falls outside
// minArguments..maxArguments; CP's is empty because its range admits every count.
struct LaunchFunction {
  const char* name;
  size_t minArguments;
  size_t maxArguments;
  const char* countError;
  FunctionBody body;
};

// The largest size_t: no argument count exceeds it, so CP takes any number of arguments.
constexpr size_t kAnyCount = static_cast<size_t>(-1);

// The argument order is search, replacement, subject: REPLACE(a,b,xay) searches "xay" and yields
// "xby". Only search and replacement get their jvm values expanded.
std::string replaceFunction(const Call& c) {
  return replaceAll(c.text, c.args[2], c.expanded(0), c.expanded(1));
}

// The first argument names a jvm tag and is not expanded; when that tag's value is empty the call
// yields nothing.
std::string ifExists(const Call& c) {
  return c.jvm().value(c.args[0]).empty() ? std::string() : c.expanded(1);
}

// The paths are sealed: a directory named "at@home" or "100%" is not script text.
std::string launcherFile(const Call& c) {
  return sealInserted(c.script.run().settings.launcherFile);
}

std::string launcherDir(const Call& c) {
  return sealInserted(c.script.run().settings.launcherDirectory());
}

// One trailing separator is dropped, so "/tmp/" comes out as "/tmp".
std::string tempDir(const Call&) {
  std::string directory = tempDirectory();
  if (!directory.empty() && directory.back() == os::kPathSeparator) directory.pop_back();
  return sealInserted(directory);
}

std::string applicationArchive(const Call& c) {
  RunContext& run = c.script.run();
  return sealInserted(c.args.empty() ? applicationArchivePath(run)
                                     : applicationArchivePath(run, unsealed(c.args[0])));
}

std::string runtimeSystemProps(const Call& c) {
  return runtimeSystemProperties(c.jvm(), c.script.run().settings.origLauncherFile);
}
std::string runtimeJavaArgs(const Call& c) {
  return runtimeJavaArguments(c.jvm(), c.script.run().settings.origLauncherFile);
}
std::string systemProp(const Call& c) { return systemProperty(c.jvm(), c.args[0], c.args[1]); }
std::string classPath(const Call& c) { return classPathFunction(c.script, c.args); }

// Looked up in this order.
constexpr LaunchFunction kFunctions[] = {
    {"REPLACE", 3, 3, "REPLACE function requires 3 arguments.", replaceFunction},
    {"RUNTIME_SYSTEMPROP", 0, 0, "RUNTIME_SYSTEMPROP function takes no arguments.",
     runtimeSystemProps},
    {"RUNTIME_JAVAARGS", 0, 0, "RUNTIME_JAVAARGS function takes no arguments.", runtimeJavaArgs},
    {"SYSTEMPROP", 2, 2, "SYSTEMPROP function requires 2 arguments.", systemProp},
    {"CP", 0, kAnyCount, "", classPath},
    {"IF_EXISTS", 2, 2, "IF_EXISTS function requires 2 arguments.", ifExists},
    {"LAUNCHER_FILE", 0, 0, "LAUNCHER_FILE function takes 0 arguments.", launcherFile},
    {"LAUNCHER_DIR", 0, 0, "LAUNCHER_DIR function takes 0 arguments.", launcherDir},
    {"APPLICATION_ARCHIVE", 0, 1, "APPLICATION_ARCHIVE function takes 0 arguments.",
     applicationArchive},
    {"TEMP_DIR", 0, 0, "TEMP_DIR function takes 0 arguments.", tempDir},
};

const LaunchFunction* findFunction(const std::string& name) {
  for (const LaunchFunction& function : kFunctions)
    if (name == function.name) return &function;
  return nullptr;
}

}  // namespace

void raiseFunctionsTooDeep(const std::string& text) {
  raiseLaunchScriptError(text, "Function calls are nested more than " +
                                   std::to_string(kMaxFunctionDepth) +
                                   " deep; the ARCHIVE value may call CP.");
}

// `text` serves only error reports. An empty search returns the subject unchanged, because it
// would match at every position. Each next search starts past the inserted replacement, so search
// "a" with replacement "aa" turns "a" into "aa" once instead of growing for ever. The length is
// checked before each replacement, using the size the result will have.
std::string replaceAll(const std::string& text, const std::string& subject,
                       const std::string& search, const std::string& replacement) {
  std::string result = subject;
  if (search.empty()) return result;
  for (size_t p = result.find(search); p != std::string::npos;
       p = result.find(search, p + replacement.size())) {
    checkExpandedLength(text, result.size() - search.size() + replacement.size());
    result.replace(p, search.size(), replacement);
  }
  return result;
}

// `start` and `end` are the two '%' around the name: in "x %CP%(a)" they are 2 and 5, which gives
// "CP". raiseLaunchScriptError always throws, so `function` is non-null past its check. The call
// is replaced from its first '%' up to list.end, one past its last character.
void callLaunchFunction(const LaunchScript& script, std::string& text, size_t start, size_t end) {
  std::string name = text.substr(start + 1, end - start - 1);
  const LaunchFunction* function = findFunction(name);
  if (!function) raiseLaunchScriptError(text, "Invalid function name (" + name + ").");
  ArgumentList list = readArgumentList(text, end + 1);
  size_t count = list.arguments.size();
  if (count < function->minArguments || count > function->maxArguments)
    raiseLaunchScriptError(text, function->countError);
  std::string value = function->body(Call{script, text, list.arguments});
  text.replace(start, list.end - start, value);
}

}  // namespace vd
