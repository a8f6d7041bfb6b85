#pragma once
// The plan as the checks see it: its stub's platform, its tag files read, and what the
// program and the launch script use, which some checks of other files depend on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "archive/tag_file.h"
#include "check_report.h"
#include "check_stub.h"
#include "pack_plan.h"

namespace vd::pack {

struct LoadedTagFile {
  const PackFile* file = nullptr;
  std::unique_ptr<TagFile> tags;
};

// Found while checking the program and the launch script.
struct PlanUse {
  int findOrVerifyLine = 0;  // the first FIND_JVM or VERIFY line of the program, 0 for none
  std::string findOrVerifyFile;
  bool consoleTag = false;           // the program's CONSOLE: 1
  bool scriptUsesClassPath = false;  // the launch script calls %CP%
};

struct PlanUnderCheck {
  const PackPlan& plan;
  StubPlatform stub;
  std::vector<LoadedTagFile> tagFiles;
  PlanUse use;

  // The file of that id, or null.
  const PackFile* fileWithId(int32_t id) const;
  bool hasFileOfType(int type) const;
};

// "the ApplicationArchive hello.jar": a file for messages.
std::string describeFile(const PackFile& file);

void checkProgram(const LoadedTagFile& program, PlanUnderCheck& plan, CheckReport& report);
void checkLaunchScript(const LoadedTagFile& script, PlanUnderCheck& plan, CheckReport& report);
void checkJvmFile(const LoadedTagFile& jvm, const PlanUnderCheck& plan, CheckReport& report);

}  // namespace vd::pack
