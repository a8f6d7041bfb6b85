/*
 * Returns the process state's JVM search, first filling it with one descriptor per loaded jvm file
 * while it has none, and setting the archive's verification class when both of its parts are
 * given.
 */
#include "launcher/launcher_jvm_search.h"

#include "launcher/process_state.h"

namespace vd {

JvmSearch& launcherJvmSearch() {
  LauncherArchive& archive = processState().archive;
  JvmSearch& search = archive.jvmSearch;
  if (search.descriptors().empty())
    for (const TagFile* tags : archive.jvmFiles)
      search.addDescriptor(std::make_unique<JvmDescriptor>(*tags));
  bool verificationGiven = !archive.verifyClassPath.empty() && !archive.verifyClassName.empty();
  // A verification already set on the search is never overwritten.
  if (verificationGiven && search.verificationClassPath().empty() &&
      search.verificationClassName().empty())
    search.setVerification(archive.verifyClassPath, archive.verifyClassName);
  return search;
}

}  // namespace vd
