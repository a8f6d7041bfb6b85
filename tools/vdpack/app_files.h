#pragma once
// The tag files `vdpack app` writes for a launcher besides its launch script: the instruction
// program, the jvm file that describes the acceptable Java, the JVM-not-found message and the
// jvm file a bundled runtime's installer leaves.
#include <string>

#include "app_java_version.h"

namespace vd::pack {

struct ProgramChoice {
  bool console = false;         // CONSOLE: 1, no progress window, messages on standard error
  bool bundledRuntime = false;  // INSTALL_JVM 0 when the search finds nothing
};

// The instruction program: FIND_JVM, LAUNCH of the jvm file it wrote, and otherwise (after
// installing the bundled runtime, when there is one) ILAUNCH of an id that names no jvm file,
// which ends the run with an error. A GUI program starts with INITIALIZE_UI. The file id the
// program relies on being no jvm file is kNoJvmFileId.
std::string instructionProgramText(const ProgramChoice& choice);
constexpr int kNoJvmFileId = 99;

// The ready-made "Java 8 or newer" jvm file of the platform, with its description and its
// java.specification.version range replaced by the requirement's.
std::string jvmFileText(bool windows, const JavaVersionRequirement& java);

// The jvm file the runtime's installer writes beside it: how to start that runtime.
std::string runtimeJvmFileText(bool windows, const JavaVersionRequirement& java);

// The JVM-not-found message: `message`, or one that names the application and the Java it
// needs when `message` is empty.
std::string messageFileText(const std::string& name, const std::string& message,
                            const JavaVersionRequirement& java);

}  // namespace vd::pack
