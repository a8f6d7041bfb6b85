#pragma once
// What the layers between the embedded files and the driver read of one run: the settings the
// driver wrote, the launcher's own archive and what the run found out along the way. The run
// object owns it; the JVM search and the launch script hold it by reference.
#include <map>
#include <string>

#include "core/settings.h"
#include "embedded/launcher_archive.h"

namespace vd {

// The standard output and error captured from the last LAUNCH or ILAUNCH.
struct LaunchOutput {
  std::string standardOutput;
  std::string standardError;
};

struct RunContext {
  LauncherSettings settings;
  LauncherArchive archive;
  LaunchOutput lastLaunch;
  std::string applicationArchivePath;  // found once by APPLICATION_ARCHIVE
  // What each verification command line printed, so that a java is verified once per run.
  std::map<std::string, std::string> verificationOutputs;

  // Opens the launcher's own archive (once); see LauncherArchive::open.
  void openArchive(bool load) { archive.open(settings.launcherFile, load); }
  // The launcher kind of the launcher's own file, searched once.
  int launcherKind() { return archive.kind(settings.launcherFile); }
};

}  // namespace vd
