// Loading the text files: out of the open launcher stream, or from the paths an input file names.
#include "core/exceptions.h"
#include "embedded/embedded_files.h"
#include "ui/status.h"

namespace vd {
namespace {

// The first instructions file assigned is kept; later calls leave it as it is.
void useInstructions(LauncherArchive& archive, const TagFile& tags) {
  if (archive.instructionsFile) return;
  archive.instructionsFile = &tags;
}

// The same first-wins rule as for instructions; the product title is shown only when a script is
// actually taken.
void useLaunchScript(LauncherArchive& archive, const TagFile& tags) {
  if (archive.launchScriptFile) return;
  archive.launchScriptFile = &tags;
  showProductTitle();
}

void loadEntryContent(LauncherArchive& archive, FileIndexEntry& entry, std::FILE* launcher) {
  // The entry owns its parsed content on the heap, so the archive's pointers to it stay valid
  // until discardEntries clears them along with the entries.
  entry.content = std::make_unique<TagFile>();
  entry.content->parse(launcher, entry.name, entry.offset, entry.length);
  const TagFile& tags = *entry.content;
  switch (entry.type) {
    case Instructions:
      // withContext prefixes a LauncherException raised by the step with the matching message; an
      // InstructionsException passes through unchanged.
      withContext(messageText(kStrErrorLoadingInstructions),
                  [&] { useInstructions(archive, tags); });
      break;
    case JvmFile:
      // Embedded JVM files are skipped once a JVM list was supplied, for example by an input
      // file's JVM keys read earlier.
      if (!archive.jvmListSupplied)
        withContext(messageText(kStrErrorLoadingJvmFile),
                    [&] { archive.jvmFiles.push_back(&tags); });
      break;
    case LaunchScriptFile:
      withContext(messageText(kStrErrorLoadingLaunchScript),
                  [&] { useLaunchScript(archive, tags); });
      break;
    case JvmMessage:
      // A later JvmMessage entry overwrites the message of an earlier one.
      archive.jvmNotFoundMessage = tags.get("MESSAGE");
      break;
  }
}

}  // namespace

void loadEmbeddedTextFiles(LauncherArchive& archive, std::FILE* launcher) {
  for (FileIndexEntry& entry : archive.entries_)
    if (isEmbeddedTextFile(entry.type)) loadEntryContent(archive, entry, launcher);
  // Set even when no JVM entry exists, so any later load of embedded files adds no JVM files.
  archive.jvmListSupplied = true;
}

const TagFile& loadTagFile(LauncherArchive& archive, const std::string& path) {
  // The archive owns files loaded from paths; the returned reference stays valid as the vector
  // grows because the vector holds pointers, not the files themselves.
  archive.loadedTagFiles.push_back(std::make_unique<TagFile>(path));
  return *archive.loadedTagFiles.back();
}

void loadNamedFiles(LauncherArchive& archive, const TagFile& inputFile) {
  std::string instructions = inputFile.get("INSTRUCTIONS");
  if (!instructions.empty())
    withContext(messageText(kStrErrorLoadingInstructions),
                [&] { useInstructions(archive, loadTagFile(archive, instructions)); });
  std::string launchScript = inputFile.get("LAUNCHSCRIPT");
  if (!launchScript.empty())
    withContext(messageText(kStrErrorLoadingLaunchScript),
                [&] { useLaunchScript(archive, loadTagFile(archive, launchScript)); });
  std::string classPath = inputFile.get("VERIFY_CLASSPATH");
  std::string className = inputFile.get("VERIFY_CLASS_NAME");
  // Both keys must be set; either one alone leaves any earlier verify values untouched.
  if (!classPath.empty() && !className.empty()) {
    archive.verifyClassPath = classPath;
    archive.verifyClassName = className;
  }
  if (!inputFile.get("UI_TITLE").empty()) showProductTitle();
  for (const std::string& jvm : inputFile.values("JVM")) {
    // Any JVM key, even an empty one, marks the list as supplied, which keeps later embedded JVM
    // files out; empty values load nothing.
    archive.jvmListSupplied = true;
    if (jvm.empty()) continue;
    withContext(messageText(kStrErrorLoadingJvmFile),
                [&] { archive.jvmFiles.push_back(&loadTagFile(archive, jvm)); });
  }
}

}  // namespace vd
