// The launch script's COMMAND read as the launcher expands it, without expanding it: every
// %FUNCTION% known, its argument list well formed and of the right count, and the double
// quotes of the command line paired.
#include <algorithm>
#include <string>
#include <vector>

#include "archive/file_index.h"
#include "check_context.h"
#include "check_tables.h"
#include "core/exceptions.h"
#include "core/text_scan.h"

namespace vd::pack {
namespace {

struct FunctionCall {
  std::vector<std::string> arguments;
  size_t end = 0;  // just after the closing parenthesis, or the text's end
};

// Reads `( "arg", ... )` from `position` as the launcher does; an error message is returned
// through `problem`, with the character where the failing step began.
FunctionCall readArguments(const std::string& text, size_t position, std::string& problem) {
  enum class Expect { kOpen, kArgument, kAfterArgument } expect = Expect::kOpen;
  FunctionCall call;
  size_t pos = position;
  for (;;) {
    const size_t stepStart = pos;
    while (pos < text.size() && isBlank(text[pos])) ++pos;
    const bool atEnd = pos >= text.size();
    const char c = atEnd ? '\0' : text[pos];
    auto failAt = [&](const char* message) {
      problem = std::string(message) + " (near character " + std::to_string(stepStart) + ")";
      return call;
    };
    if (expect == Expect::kOpen) {
      if (c != '(') return failAt("Expected left parenthesis.");
      ++pos;
      expect = Expect::kArgument;
    } else if (c == ')') {
      call.end = pos + 1;
      return call;
    } else if (expect == Expect::kArgument) {
      if (c != '"') return failAt("Expected string arg.");
      int next = static_cast<int>(pos + 1);
      call.arguments.push_back(readQuotedArgument(text, next, true));
      if (next < 0) {
        call.end = text.size();
        return call;
      }
      pos = static_cast<size_t>(next);
      expect = Expect::kAfterArgument;
    } else {
      if (c != ',') return failAt("Expected right parenthesis.");
      ++pos;
      expect = Expect::kArgument;
    }
  }
}

// The arguments whose text becomes part of the command line, scanned again by the launcher.
bool reachesCommandLine(const std::string& function, size_t argument) {
  if (function == "REPLACE") return argument == 2;
  if (function == "IF_EXISTS") return argument == 1;
  return true;
}

class CommandCheck {
 public:
  CommandCheck(const std::string& path, int line, PlanUse& use, CheckReport& report)
      : path_(path), line_(line), use_(use), report_(report) {}

  // `where` names the text in messages: "COMMAND", or a function's argument.
  void checkText(const std::string& text, const std::string& where) {
    std::string outside;
    size_t from = 0;
    for (;;) {
      const size_t start = text.find('%', from);
      const size_t end = start == std::string::npos ? start : text.find('%', start + 2);
      if (start == std::string::npos || start + 2 >= text.size() || end == std::string::npos) {
        outside += text.substr(from);
        break;
      }
      outside += text.substr(from, start - from);
      from = checkCall(text, start, end, where);
    }
    if (std::count(outside.begin(), outside.end(), '"') % 2 != 0)
      fail(where +
           " has an odd number of double quotes outside function calls: the command "
           "line would not split into the arguments meant");
  }

 private:
  [[noreturn]] void fail(const std::string& detail) const { report_.fail(path_, line_, detail); }

  // Checks the call whose name lies between `start` and `end`; returns where it ends.
  size_t checkCall(const std::string& text, size_t start, size_t end, const std::string& where) {
    const std::string name = text.substr(start + 1, end - start - 1);
    const LaunchFunction* function = findLaunchFunction(name);
    if (!function)
      fail(where + ": Invalid function name (" + name + "). The functions are " +
           launchFunctionNames());
    std::string problem;
    FunctionCall call;
    try {
      call = readArguments(text, end + 1, problem);
    } catch (const LauncherException& e) {
      problem = e.message();
    }
    if (!problem.empty()) fail(where + ", %" + name + "%: " + problem);
    const size_t count = call.arguments.size();
    if (count < function->minArguments || count > function->maxArguments)
      fail(where + ": " + function->countError);
    if (name == "CP") use_.scriptUsesClassPath = true;
    for (size_t i = 0; i < count; ++i)
      if (reachesCommandLine(name, i))
        checkText(call.arguments[i],
                  "the argument \"" + call.arguments[i] + "\" of %" + name + "%");
    return call.end;
  }

  const std::string& path_;
  int line_;
  PlanUse& use_;
  CheckReport& report_;
};

void checkSwitch(const TagFile& tags, const std::string& path, const char* name,
                 const char* fallback, CheckReport& report) {
  if (tags.count(name) == 0 || readNumber16(tags.get(name))) return;
  report.warn(path, tags.valueLine(name),
              std::string(name) + " is not a number: the launcher takes " + fallback);
}

}  // namespace

void checkLaunchScript(const LoadedTagFile& script, PlanUnderCheck& plan, CheckReport& report) {
  const TagFile& tags = *script.tags;
  const std::string& path = script.file->path;
  for (const LoadedTagFile& other : plan.tagFiles)
    if (other.file->type == LaunchScriptFile) {
      if (other.file != script.file)
        report.warn(path, 0,
                    "is not used: the launcher takes the first launch script, " + other.file->path);
      break;
    }
  if (tags.get("COMMAND").empty())
    report.fail(path, tags.valueLine("COMMAND"),
                "has no COMMAND: the launch script's command line is what starts the application");
  CommandCheck(path, tags.valueLine("COMMAND"), plan.use, report)
      .checkText(tags.get("COMMAND"), "COMMAND");
  checkSwitch(tags, path, "DISPLAY_CONSOLE", "0", report);
  checkSwitch(tags, path, "AUTO_SET_WORKING_DIR", "1", report);
}

}  // namespace vd::pack
