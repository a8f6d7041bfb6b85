/*
 * Owns one launcher run's JVM commands and JVM search, and builds the launch script and
 * instruction program from the archive's loaded files when they are first requested. The search's
 * candidate check calls verifyCandidate with whatever verification class the search holds at check
 * time, so a class that jvmSearch() sets later still applies.
 */
#include "launcher/launcher_run.h"

#include "launch/verification.h"
#include "launcher/console_mode.h"
#include "ui/java_chooser.h"

namespace vd {

LauncherRun::LauncherRun(JavaExecutableChooser choose)
    : commands_(*this, std::move(choose)), search_(*this) {
  // The lambda holds this, so a copy of the run would check candidates against the original run.
  search_.setCandidateCheck([this](JvmDescriptor& jvm, const std::string& home) {
    return verifyCandidate(*this, jvm, home, search_.verificationClassPath(),
                           search_.verificationClassName());
  });
}

LauncherRun::LauncherRun() : LauncherRun(chooseJavaExecutable) {}

JvmSearch& LauncherRun::jvmSearch() {
  // Descriptors are added only while the list is empty, so repeated calls do not add them twice.
  if (search_.descriptors().empty())
    for (const TagFile* tags : archive.jvmFiles)
      search_.addDescriptor(std::make_unique<JvmDescriptor>(*tags));
  bool verificationGiven = !archive.verifyClassPath.empty() && !archive.verifyClassName.empty();
  if (verificationGiven && search_.verificationClassPath().empty() &&
      search_.verificationClassName().empty())
    search_.setVerification(archive.verifyClassPath, archive.verifyClassName);
  return search_;
}

LaunchScript* LauncherRun::launchScript() {
  if (!launchScript_ && archive.launchScriptFile)
    launchScript_ = std::make_unique<LaunchScript>(*archive.launchScriptFile, *this);
  return launchScript_.get();
}

// The program's file may ask for console mode before anything of the run is shown.
InstructionInterpreter* LauncherRun::program() {
  if (!program_ && archive.instructionsFile) {
    if (programAsksForConsole(*archive.instructionsFile)) enterConsoleMode();
    program_ = std::make_unique<InstructionInterpreter>(*archive.instructionsFile, commands_);
  }
  return program_.get();
}

}  // namespace vd
