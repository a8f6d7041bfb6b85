/*
 * Builds the tag-file texts a launcher needs from a Java version requirement and the program's
 * choices. The instruction program is assembled as fixed text. The runtime and message files are
 * built with TagFile and formatTagText. The platform jvm file is a stored template whose DESC and
 * JVM_PROPERTIES lines withRequirement rewrites line by line, keeping every other line as written.
 */
#include "app_files.h"

#include "app_jvm_templates.h"
#include "archive/tag_file.h"
#include "archive/tag_text.h"

namespace vd::pack {
namespace {

constexpr const char* kVersionProperty = "java.specification.version=";

// True when the first non-blank text is the name followed by a colon, so "  DESC: x" matches DESC
// but "DESCRIPTION:" does not.
bool isTagLine(const std::string& line, const std::string& name) {
  size_t first = line.find_first_not_of(" \t");
  return first != std::string::npos && line.compare(first, name.size() + 1, name + ":") == 0;
}

// Trailing blanks and a carriage return are ignored, so "JVM_PROPERTIES:\r" still opens a block.
bool endsWithColon(const std::string& line) {
  size_t last = line.find_last_not_of(" \t\r");
  return last != std::string::npos && line[last] == ':';
}

// The template as it is written, with its DESC and JVM_PROPERTIES lines (a JVM_PROPERTIES
// block included) replaced by the requirement's.
std::string withRequirement(const std::string& templateText, const JavaVersionRequirement& java) {
  std::string text;
  bool skippingBlock = false;
  size_t at = 0;
  while (at < templateText.size()) {
    size_t end = templateText.find('\n', at);
    if (end == std::string::npos) end = templateText.size();
    // Every kept line gets a newline, so a template without a final newline gains one.
    std::string line = templateText.substr(at, end - at);
    at = end + 1;
    if (skippingBlock) {
      // Inside a replaced JVM_PROPERTIES block, lines are dropped up to and including the first
      // one containing "/:".
      skippingBlock = line.find("/:") == std::string::npos;
      continue;
    }
    if (isTagLine(line, "DESC")) {
      text += "DESC: " + java.description + "\n";
    } else if (isTagLine(line, "JVM_PROPERTIES")) {
      text += "JVM_PROPERTIES: " + std::string(kVersionProperty) + java.specificationRange + "\n";
      // A JVM_PROPERTIES line ending in a colon opens a block whose lines the replacement stands
      // for.
      skippingBlock = endsWithColon(line);
    } else {
      text += line + "\n";
    }
  }
  return text;
}

}  // namespace

std::string instructionProgramText(const ProgramChoice& choice) {
  std::string failure = std::to_string(kNoJvmFileId);
  std::string text =
      choice.console ? "CONSOLE: 1\nINSTRUCTIONS:\n" : "INSTRUCTIONS:\nINITIALIZE_UI\n";
  // The search shows its window in a GUI; it tells that nothing was found only when nothing
  // else can be tried.
  text += std::string("FIND_JVM ") + (choice.console ? "0" : "1") +
          (choice.bundledRuntime ? " 0\n" : " 1\n");
  text += "JMP0 @N1@ NO_JVM\nLAUNCH @S2@ 0\nGOTO DONE\n:NO_JVM\n";
  // With a bundled runtime, NO_JVM runs INSTALL_JVM and a second LAUNCH before the failing
  // ILAUNCH; without one, NO_JVM reaches ILAUNCH directly.
  if (choice.bundledRuntime)
    text += "INSTALL_JVM 0\nJMP0 @N1@ NO_RUNTIME\nLAUNCH @S1@ 0\nGOTO DONE\n:NO_RUNTIME\n";
  text += "// No Java to launch with: an id that names no jvm file ends the run with an error.\n";
  // Each LAUNCH that goes on jumps past the ILAUNCH to DONE, just before the closing "/:".
  return text + "ILAUNCH " + failure + " 0\n:DONE\n/:\n";
}

std::string jvmFileText(bool windows, const JavaVersionRequirement& java) {
  return withRequirement(windows ? kWindowsJvmTemplate : kLinuxJvmTemplate, java);
}

std::string runtimeJvmFileText(bool windows, const JavaVersionRequirement& java) {
  TagFile tags;
  tags.set("DESC", java.description + " (bundled)");
  // The runtime paths are relative, bin\java.exe or bin/java, so the file describes the runtime
  // installed beside it.
  tags.set("JVM_EXE", windows ? "bin\\java.exe" : "bin/java");
  tags.set("JVM_PROPERTIES", kVersionProperty + java.specificationRange);
  tags.set("CLASSPATH", " -cp ");
  tags.set("CLASSPATH_SEPARATOR", windows ? ";" : ":");
  tags.set("SYSTEM", " -D");
  tags.set("SYSTEM_SEPARATOR", "=");
  return formatTagText(tags.entries());
}

std::string messageFileText(const std::string& name, const std::string& message,
                            const JavaVersionRequirement& java) {
  TagFile tags;
  // An empty message is replaced with a built one, e.g. "Demo needs Java 17, and none was found on
  // this system."
  tags.set("MESSAGE", !message.empty() ? message
                                       : name + " needs " + java.description +
                                             ", and none was found on this system.");
  return formatTagText(tags.entries());
}

}  // namespace vd::pack
