// INSTALL_JVM: the embedded JVM installer runs in its destination and leaves a jvm file there.
#include "core/exceptions.h"
#include "core/log.h"
#include "embedded/embedded_files.h"
#include "instructions/variable_store.h"
#include "launch/argument_quoting.h"
#include "launch/run_command.h"
#include "launcher/installed_jvm_file.h"
#include "launcher/launcher_run.h"
#include "os/files.h"
#include "platform/file_removal.h"
#include "platform/path_queries.h"
#include "platform/temp_files.h"
#include "ui/status.h"

namespace vd {
namespace {

constexpr int32_t kChooseDestination = 2;

const FileIndexEntry* firstInstaller(const LauncherArchive& archive) {
  for (int i = 0; i < archive.entryCount(); ++i)
    if (archive.entryAt(i)->type == JvmInstaller) return archive.entryAt(i);
  return nullptr;
}

// The program's path alone, quoted so that a destination with spaces names one file.
std::string commandLineOf(const std::string& program) { return quoteArgument(program).substr(1); }

// Extracts and runs the installer hidden, waiting for it; its output and exit code do not
// matter, only the jvm file it leaves.
void runInstaller(const LauncherArchive& archive, const FileIndexEntry& installer,
                  const std::string& destination) {
  std::string program = extractEntry(archive, installer, destination);
  os::makeExecutable(program);
  runCommand(commandLineOf(program), destination, false, true, true, nullptr, nullptr, false);
  deletePath(program);
}

}  // namespace

void LauncherJvmCommands::doInstallJvm(int32_t mode) {
  setNumericVariable(1, 0);
  setStringVariable(1, std::string());
  if (mode == 0) {
    hideWindowAfter(0);
  } else {
    showWindow();
    showStatus(kStatusPreparingJvm);
  }
  const FileIndexEntry* installer = firstInstaller(run_.archive);
  if (!installer) throw LauncherException(messageText(kStrNoJvmInstaller));
  std::string destination =
      mode == kChooseDestination ? chooseJvmDestination() : createTempDirectory();
  if (destination.empty()) return;
  runInstaller(run_.archive, *installer, destination);

  std::string jvmFile = os::joinPath(destination, "jvm");
  if (!fileExists(jvmFile)) {
    writeLog("Invalid bundled JVM. Missing 'jvm' file.", kLogError);
    return;
  }
  completeInstalledJvmFile(destination, true);
  setNumericVariable(1, 1);
  setStringVariable(1, jvmFile);
}

}  // namespace vd
