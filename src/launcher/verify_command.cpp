// VERIFY, and the verification of one jvm file shared with the VERIFY_JVM input-file action.
#include "core/exceptions.h"
#include "core/log.h"
#include "instructions/variable_store.h"
#include "launch/verification.h"
#include "launcher/launcher_run.h"
#include "ui/status.h"

namespace vd {
namespace {

// Resolves the id to the embedded jvm file's tags. A LauncherException naming the id is thrown for
// a missing entry, for an entry that is not a jvm file (its name is added) and for unread content.
TagFile& jvmFileContent(const LauncherArchive& archive, int32_t fileId) {
  const FileIndexEntry* entry = archive.entryById(fileId);
  std::string id = std::to_string(fileId);
  if (!entry)
    throw LauncherException("Cannot verify jvm file at index " + id + " because it does not exist.");
  if (entry->type != JvmFile)
    throw LauncherException("To verify a JVM, use an index of a jvm file. The index passed in was " +
                            id + " which corresponds to the file named " + entry->name);
  if (!entry->content)
    throw LauncherException("The jvm file with file id " + id + " could not be read.");
  return *entry->content;
}

}  // namespace

void LauncherJvmCommands::doVerify(bool showUi, bool showFailureMessage, int32_t jvmFileId) {
  if (showUi) {
    showStatus(kStatusSearching);
    showWindow();
  } else {
    hideWindowAfter(0);
  }
  // The entry's tags take the verified home, for a later ILAUNCH of the same file.
  TagFile& tags = jvmFileContent(run_.archive, jvmFileId);
  // A non-empty -vd:javahome setting replaces the jvm file's own JVM_HOME for this check.
  std::string javaHome = run_.settings.javaHome;
  verifyJvmFile(showUi, showFailureMessage, tags, javaHome);
}

void LauncherJvmCommands::verifyJvmFile(bool showUi, bool showFailureMessage, TagFile& tags,
                                        const std::string& javaHome) {
  // N1 is cleared first, so a failed verification returns with N1 reporting no usable JVM.
  setNumericVariable(1, 0);
  if (showUi) showSubStatus(kSubStatusVerifying, tags.get("DESC"));
  JvmDescriptor jvm(tags);
  std::string classPath, className;
  // The class comes from the run's search, which is the same class FIND_JVM uses to check its
  // candidates.
  run_.jvmSearch().getVerification(classPath, className);
  std::optional<JvmMatch> match;
  if (javaHome.empty()) {
    match = jvm.verifyDeclaredHome([&](JvmDescriptor& d, const std::string& home) {
      return verifyCandidate(run_, d, home, classPath, className);
    });
  } else {
    match = verifyCandidate(run_, jvm, javaHome, classPath, className);
  }
  // JVM_HOME is copied back to the caller's tags whether or not the match succeeded; on success S1
  // is then read from those tags.
  if (jvm.tags().count("JVM_HOME") > 0) tags.set("JVM_HOME", jvm.value("JVM_HOME"));
  if (!match) {
    if (showFailureMessage) messageBox(messageText(kStrInvalidJvm));
    writeLog("In VERIFY, the jvm is invalid.");
    return;
  }
  setStringVariable(1, tags.get("JVM_HOME"));
  setNumericVariable(1, 1);
  writeLog("After VERIFY, the jvm home is " + getStringVariable(1));
}

}  // namespace vd
