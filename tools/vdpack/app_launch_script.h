#pragma once
// The launch script `vdpack app` writes: the Java command line for the application, with every
// option, the main class and every argument written so that the child gets it byte for byte.
#include <string>
#include <vector>

namespace vd::pack {

struct LaunchCommand {
  std::string mainClass;
  std::vector<std::string> jvmOptions;
  std::vector<std::string> arguments;  // before the user's, which the launcher appends
  bool windowsGui = false;             // started with bin\javaw.exe: no console window
};

// One argument as the C runtime's splitter (the launcher's on every platform) reads it back:
// as it is when it holds no blank or quote, otherwise in double quotes with its quotes escaped
// and the backslashes before a quote doubled.
std::string commandLineWord(const std::string& argument);

// The COMMAND value, as the launcher holds it after reading the tag file:
//   "@JVM_HOME@/@JVM_EXE@" %CP%("""%APPLICATION_ARCHIVE%()""") OPTIONS MAIN-CLASS ARGUMENTS
// The class path comes first so that the options are the script's last text before the
// arguments: no function token follows a literal '%' in them.
std::string launchCommandValue(const LaunchCommand& command);

// The launch script: DESC, DISPLAY_CONSOLE and AUTO_SET_WORKING_DIR (a console tool shares the
// caller's console and working directory; a GUI application's output is captured and it runs
// in the launcher's directory), COMMAND.
std::string launchScriptText(const std::string& name, const LaunchCommand& command, bool console);

// Why the options, main class and arguments cannot be written as launch script text, or empty.
// The script reads two '%', '@' or '#' as a token of its own (a function, a jvm file value, an
// environment variable), so each may appear at most once in all of them.
std::string launchTextProblem(const std::string& mainClass, const std::vector<std::string>& options,
                              const std::vector<std::string>& arguments);

}  // namespace vd::pack
