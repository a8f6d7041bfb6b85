/*
 * Checks a PackPlan before packing and returns its warnings. checkPlan reads the stub's platform,
 * loads each embedded text file as a tag file, then checks programs, launch scripts and jvm files
 * in that order, all sharing one PlanUnderCheck. checkConsoleFit and checkAgainstStub add warnings
 * about how the files fit the stub.
 */
#include "pack_check.h"

#include "archive/file_index.h"
#include "check_context.h"
#include "check_tag_file.h"

namespace vd::pack {

// Linear search: with repeated ids the first file is returned, and null when none matches.
const PackFile* PlanUnderCheck::fileWithId(int32_t id) const {
  for (const PackFile& file : plan.files)
    if (file.fileId == id) return &file;
  return nullptr;
}

bool PlanUnderCheck::hasFileOfType(int type) const {
  for (const PackFile& file : plan.files)
    if (file.type == type) return true;
  return false;
}

std::string describeFile(const PackFile& file) {
  const char* type = embeddedFileTypeName(file.type);
  // Falls back to "file" when the type has no name, giving "the file x.txt".
  return std::string("the ") + (type ? type : "file") + " " + file.name;
}

namespace {

// Both tags must hold exactly these values; a missing tag does not match.
bool isConsoleScript(const TagFile& script) {
  return script.get("DISPLAY_CONSOLE") == "1" && script.get("AUTO_SET_WORKING_DIR") == "0";
}

bool startsJavaw(const TagFile& script) {
  // Any occurrence counts, so javaw.exe or a path containing javaw matches too.
  return script.get("COMMAND").find("javaw") != std::string::npos;
}

// A Windows launcher's subsystem decides whether the application can share the caller's
// console; a launch script written for the other kind works, but not as meant.
void checkConsoleFit(const LoadedTagFile& script, const PlanUnderCheck& plan, CheckReport& report) {
  // Only Windows launchers are checked; on other systems there is no subsystem to fit.
  if (plan.stub.system != StubPlatform::System::kWindows) return;
  const TagFile& tags = *script.tags;
  const std::string& path = script.file->path;
  // Either the stub itself or the consoleTag use makes the launcher a console one.
  const bool console = plan.stub.console || plan.use.consoleTag;
  if (console && startsJavaw(tags))
    report.warn(path, tags.valueLine("COMMAND"),
                "a console launcher (" + plan.stub.name +
                    ") starting javaw: the application gets no console and its output is lost; "
                    "start java.exe, or pack with the GUI launcher");
  if (!console && isConsoleScript(tags))
    report.warn(path, tags.valueLine("DISPLAY_CONSOLE"),
                "a console tool's launch script (DISPLAY_CONSOLE: 1, AUTO_SET_WORKING_DIR: 0) in "
                "the GUI launcher " +
                    plan.stub.name +
                    ": the tool gets a console window of its own, not the caller's; pack it "
                    "with the console launcher (" +
                    plan.stub.name + "-console)");
}

void checkAgainstStub(const PackPlan& plan, const StubPlatform& stub, CheckReport& report) {
  if (stub.system == StubPlatform::System::kUnknown)
    report.warn(plan.stub, 0,
                "is neither an ELF nor a PE executable: the files are not checked against "
                "its platform");
}

}  // namespace

int64_t skippedLeadingBytes(const PackPlan& plan, const PackFile& file) {
  // Files in an unchecked plan, and files that are not text, keep all their bytes.
  if (!plan.checked || !isEmbeddedTextFile(file.type)) return 0;
  return byteOrderMarkSize(file.path);
}

std::vector<std::string> checkPlan(const PackPlan& plan) {
  CheckReport report;
  PlanUnderCheck checked{plan, readStubPlatform(plan.stub), {}, {}};
  checkAgainstStub(plan, checked.stub, report);
  for (const PackFile& file : plan.files)
    if (isEmbeddedTextFile(file.type)) checked.tagFiles.push_back(loadTagFile(file, report));
  // The program and the launch script first: what they use decides what the jvm files need.
  for (const LoadedTagFile& loaded : checked.tagFiles)
    if (loaded.file->type == Instructions) checkProgram(loaded, checked, report);
  for (const LoadedTagFile& loaded : checked.tagFiles)
    if (loaded.file->type == LaunchScriptFile) {
      checkLaunchScript(loaded, checked, report);
      checkConsoleFit(loaded, checked, report);
    }
  for (const LoadedTagFile& loaded : checked.tagFiles)
    if (loaded.file->type == JvmFile) checkJvmFile(loaded, checked, report);
  return report.warnings();
}

}  // namespace vd::pack
