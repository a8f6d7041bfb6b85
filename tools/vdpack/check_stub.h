#pragma once
// The platform a launcher stub runs on, read from its executable header, so that the checks
// can tell a jvm file written for the other system.
#include <string>

namespace vd::pack {

struct StubPlatform {
  enum class System { kUnknown, kLinux, kWindows };
  System system = System::kUnknown;
  bool console = false;  // a Windows console-subsystem program
  // "linux", "win64", "win32", "win64-console", "win32-console"; empty when unknown.
  std::string name;
};

// ELF is Linux; PE is Windows, x86_64 or i386 by its machine, console or GUI by its
// subsystem. A file that is neither, or cannot be read, is kUnknown.
StubPlatform readStubPlatform(const std::string& path);

}  // namespace vd::pack
