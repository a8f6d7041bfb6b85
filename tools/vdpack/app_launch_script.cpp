/*
 * Builds the text of an application's launch script. commandLineWord quotes one value where
 * needed, launchCommandValue joins the Java program, the class path token, the options, the main
 * class and the arguments into the COMMAND value, and launchScriptText puts that value into a tag
 * file with DESC and the console settings. The manifest reader calls launchTextProblem on the same
 * values before any script is written.
 */
#include "app_launch_script.h"

#include <algorithm>

#include "archive/tag_file.h"
#include "archive/tag_text.h"
#include "core/crt_quoting.h"

namespace vd::pack {
namespace {

constexpr char kDelimiters[] = {'%', '@', '#'};

// An empty argument must be quoted or it would vanish from the command line, and a blank, tab or
// quote would otherwise split the argument or be taken as quoting.
bool needsQuotes(const std::string& argument) {
  return argument.empty() || argument.find_first_of(" \t\"") != std::string::npos;
}

}  // namespace

std::string commandLineWord(const std::string& argument) {
  // For example, abc is written as it stands, while a b is written as "a b".
  return needsQuotes(argument) ? "\"" + escapedInQuotes(argument, true) + "\"" : argument;
}

std::string launchCommandValue(const LaunchCommand& command) {
  std::string value =
      command.windowsGui ? "\"@JVM_HOME@\\bin\\javaw.exe\"" : "\"@JVM_HOME@/@JVM_EXE@\"";
  value += " %CP%(\"\"\"%APPLICATION_ARCHIVE%()\"\"\")";
  for (const std::string& option : command.jvmOptions) value += " " + commandLineWord(option);
  value += " " + commandLineWord(command.mainClass);
  for (const std::string& argument : command.arguments) value += " " + commandLineWord(argument);
  return value;
}

std::string launchScriptText(const std::string& name, const LaunchCommand& command, bool console) {
  TagFile tags;
  tags.set("DESC", name);
  tags.set("DISPLAY_CONSOLE", console ? "1" : "0");
  tags.set("AUTO_SET_WORKING_DIR", console ? "0" : "1");
  tags.set("COMMAND", launchCommandValue(command));
  return formatTagText(tags.entries());
}

std::string launchTextProblem(const std::string& mainClass, const std::vector<std::string>& options,
                              const std::vector<std::string>& arguments) {
  std::string text = mainClass;
  for (const std::string& option : options) text += option;
  for (const std::string& argument : arguments) text += argument;
  // The count runs over the joined text, not each value alone: option "-Da=%x" with argument "50%"
  // holds two '%' in all, so a problem is reported.
  for (char delimiter : kDelimiters)
    if (std::count(text.begin(), text.end(), delimiter) > 1)
      return std::string("JVM_OPTIONS, MAIN_CLASS and ARGUMENTS hold '") + delimiter +
             "' more than once in all; the launch script would read the text between two as a "
             "token of its own";
  return std::string();
}

}  // namespace vd::pack
