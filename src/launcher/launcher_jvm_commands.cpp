/*
 * Adapts the free JVM command functions to the JvmCommands interface that the instruction
 * interpreter calls. Each override passes its arguments unchanged to the vd:: function of the same
 * name, and the factory returns one behind a unique_ptr. The only state is the Java executable
 * chooser, which is kept for FIND_JVM.
 */
#include "launcher/launcher_jvm_commands.h"

namespace vd {
namespace {

class LauncherJvmCommands : public JvmCommands {
 public:
  explicit LauncherJvmCommands(JavaExecutableChooser choose) : choose_(std::move(choose)) {}

  void doFindJvm(bool showUi, bool showFailureMessage) override {
    // The stored chooser takes the place of the os::chooseJavaExecutable default, so the chooser
    // given to the factory is the one FIND_JVM uses.
    vd::doFindJvm(showUi, showFailureMessage, choose_);
  }
  void doInitializeUi() override { vd::doInitializeUi(); }
  void doInstallJvm(int32_t mode) override { vd::doInstallJvm(mode); }
  int32_t doLaunch(const std::string& jvmFilePath, int16_t seconds) override {
    return vd::doLaunch(jvmFilePath, seconds);
  }
  int32_t doILaunch(int32_t jvmFileId, int16_t seconds) override {
    return vd::doILaunch(jvmFileId, seconds);
  }
  void doVerify(bool showUi, bool showFailureMessage, int32_t jvmFileId) override {
    vd::doVerify(showUi, showFailureMessage, jvmFileId);
  }
  void doExecuteLauncher(int32_t position) override { vd::doExecuteLauncher(position); }

 private:
  JavaExecutableChooser choose_;
};

}  // namespace

std::unique_ptr<JvmCommands> makeLauncherJvmCommands(JavaExecutableChooser choose) {
  return std::make_unique<LauncherJvmCommands>(std::move(choose));
}

}  // namespace vd
