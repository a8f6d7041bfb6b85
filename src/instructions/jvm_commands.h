#pragma once
// The operations behind the JVM commands of the instruction language. The interpreter reads
// and checks every argument and then calls exactly one of these; what they do (search,
// verification, installation, launch) lives behind this interface so that the interpreter
// can be tested with a recording fake. The run hands its implementation to the interpreter.
#include <cstdint>
#include <string>

namespace vd {

class JvmCommands {
 public:
  virtual ~JvmCommands() = default;

  // FIND_JVM: sets S1 (home), S2 (jvm file written for the match) and N1.
  virtual void doFindJvm(bool showUi, bool showFailureMessage) = 0;
  // INITIALIZE_UI.
  virtual void doInitializeUi() = 0;
  // INSTALL_JVM with mode 0, 1 or 2: sets N1 and S1 (path of the installed jvm file).
  virtual void doInstallJvm(int32_t mode) = 0;
  // LAUNCH: returns the Java program's exit code, or -1.
  virtual int32_t doLaunch(const std::string& jvmFilePath, int16_t seconds) = 0;
  // ILAUNCH: the jvm file is the embedded file with this file id.
  virtual int32_t doILaunch(int32_t jvmFileId, int16_t seconds) = 0;
  // VERIFY: sets N1 and S1.
  virtual void doVerify(bool showUi, bool showFailureMessage, int32_t jvmFileId) = 0;
  // EXECUTE_LAUNCHER: `position` in the list of embedded files (0-based).
  virtual void doExecuteLauncher(int32_t position) = 0;
};

}  // namespace vd
