// LAUNCH and ILAUNCH: the launch script's command for a jvm file, run and waited for.
#include "core/log.h"
#include "jvm/jvm_descriptor.h"
#include "launch/launch_script.h"
#include "launcher/launcher_run.h"
#include "ui/status.h"

namespace vd {

// Status and sub-status are shown only when seconds is positive; hideWindowAfter still gets the
// value, zero or negative included.
int32_t LauncherJvmCommands::launchWith(LaunchScript& script, const JvmDescriptor& jvm,
                                        int16_t seconds) {
  if (seconds > 0) {
    showStatus(kStatusRunning);
    showSubStatus(kSubStatusNone, std::string());
  }
  hideWindowAfter(seconds);
  const LauncherSettings& settings = run_.settings;
  int32_t result = script.execute(jvm, settings.applicationArgs, settings.javaConsole);
  // Output is kept on the run so that after a failed run the worker can show the last launch's
  // standard error.
  run_.lastLaunch.standardOutput = script.stdOut();
  run_.lastLaunch.standardError = script.stdErr();
  return result;
}

int32_t LauncherJvmCommands::doLaunch(const std::string& jvmFilePath, int16_t seconds) {
  LaunchScript* script = run_.launchScript();
  // Without a loaded launch script the jvm file path is never read and the result is -1.
  if (!script) return -1;
  JvmDescriptor jvm{TagFile(jvmFilePath)};
  return launchWith(*script, jvm, seconds);
}

int32_t LauncherJvmCommands::doILaunch(int32_t jvmFileId, int16_t seconds) {
  LaunchScript* script = run_.launchScript();
  const FileIndexEntry* entry = run_.archive.entryById(jvmFileId);
  // A missing script, a missing entry, an entry that is not a jvm file and unread content all give
  // the same logged error and -1.
  if (!script || !entry || entry->type != JvmFile || !entry->content) {
    writeLog("Unable to launch the internal launch script with the internal JVM file. Either the "
             "launch script or the JVM file is missing from the launcher.",
             kLogError);
    return -1;
  }
  JvmDescriptor jvm{TagFile(*entry->content)};
  return launchWith(*script, jvm, seconds);
}

}  // namespace vd
