// EXECUTE_LAUNCHER: an embedded launcher, started in a directory of its own that outlives this
// run; the started launcher removes its own file when it ends (-vd:orig).
#include "core/log.h"
#include "embedded/embedded_files.h"
#include "launch/argument_quoting.h"
#include "launch/run_command.h"
#include "launcher/launcher_run.h"
#include "os/files.h"
#include "platform/temp_files.h"

namespace vd {
namespace {

// Every argument quoted so that the started launcher's C runtime hands each one back as it
// was: the path of this launcher and this launcher's own arguments.
std::string embeddedLauncherCommandLine(const LauncherSettings& settings,
                                        const std::string& program) {
  std::string commandLine = quoteArgument(program).substr(1) + " -vd:orig" +
                            quoteArgument(settings.launcherFile);
  for (const std::string& argument : settings.commandLineArgs)
    commandLine += quoteArgument(argument);
  return commandLine;
}

}  // namespace

void LauncherJvmCommands::doExecuteLauncher(int32_t position) {
  const FileIndexEntry* entry = run_.archive.entryAt(position);
  if (!entry || entry->type != EmbeddedLauncher) {
    writeLog("Unable to execute the embedded launcher.", kLogError);
    return;
  }
  std::string directory = createTempDirectory();
  forgetTempDirectory(directory);
  std::string program = extractEntry(run_.archive, *entry, directory);
  os::makeExecutable(program);
  runCommand(embeddedLauncherCommandLine(run_.settings, program), directory, true, false, false, nullptr,
             nullptr, true);
}

}  // namespace vd
