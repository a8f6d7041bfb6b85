#pragma once
// The application manifest of `vdpack app`: a tag file that says what the application is, from
// which vdpack makes the launcher's files for every target.
//   NAME  JAR  MAIN_CLASS  CLASS_PATH  JAVA_VERSION  CONSOLE  JVM_OPTIONS  ARGUMENTS  MESSAGE
//   RUNTIME_LINUX  RUNTIME_WIN64  RUNTIME_WIN32  TARGETS  OUT
//   ICON  VERSION  PRODUCT  COMPANY  DESCRIPTION  COPYRIGHT (the Windows launchers' branding)
#include <map>
#include <string>
#include <vector>

#include "app_java_version.h"
#include "branding.h"

namespace vd::pack {

struct AppManifest {
  std::string path;  // the manifest itself, for messages
  std::string name;
  std::string jar;
  std::string mainClass;
  std::vector<std::string> classPath;  // in class path order
  JavaVersionRequirement java;
  bool console = false;
  std::vector<std::string> jvmOptions;  // one argument each
  std::vector<std::string> arguments;   // one argument each, before the user's
  std::string message;
  std::map<std::string, std::string> runtimes;  // target name -> runtime directory
  std::vector<std::string> targets;             // "linux", "win64", "win32", in the given order
  std::string out;
  Branding branding;  // for the Windows targets; the icon's path counted from the manifest
};

// The target names, in their usual order.
const std::vector<std::string>& appTargetNames();

// Reads and checks the manifest at `path`: the defaults filled in (MAIN_CLASS and CLASS_PATH
// from the jar's own manifest), relative paths counted from the manifest's directory, every
// named file checked to exist. Every problem raises UsageError "PATH:LINE: detail" (or
// "PATH: detail" when it belongs to no line).
AppManifest readAppManifest(const std::string& path);

}  // namespace vd::pack
