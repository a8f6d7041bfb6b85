#pragma once
// The run object: everything one run of the launcher owns. The worker builds it, the driver
// fills it from the command line and the archive, and every step gets it by reference.
#include <memory>

#include "embedded/run_context.h"
#include "instructions/interpreter.h"
#include "jvm/jvm_search.h"
#include "launch/launch_script.h"
#include "launcher/launcher_jvm_commands.h"

namespace vd {

class LauncherRun : public RunContext {
 public:
  // `choose` asks the user for a Java executable when FIND_JVM finds none.
  explicit LauncherRun(JavaExecutableChooser choose);
  // With the system's chooser (the open-file dialog, or a question on the terminal).
  LauncherRun();
  LauncherRun(const LauncherRun&) = delete;
  LauncherRun& operator=(const LauncherRun&) = delete;

  // The JVM search with one descriptor per loaded jvm file (in load order) and the
  // verification class an input file named; the descriptors are made on first use. Its
  // candidates are verified with the run's verification class.
  JvmSearch& jvmSearch();
  // The launch script made from the loaded launch script file on first use; null when none
  // was loaded.
  LaunchScript* launchScript();
  // The instruction program of the loaded instructions file, made on first use; null when
  // none was loaded. A file holding CONSOLE: 1 switches the run into console mode then.
  InstructionInterpreter* program();
  LauncherJvmCommands& jvmCommands() { return commands_; }

 private:
  LauncherJvmCommands commands_;
  JvmSearch search_;
  std::unique_ptr<LaunchScript> launchScript_;
  std::unique_ptr<InstructionInterpreter> program_;
};

}  // namespace vd
