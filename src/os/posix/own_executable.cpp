#include "os/own_executable.h"

#include <string>

#include "os/process.h"

namespace vd::os {

UniqueFile openOwnExecutable() {
  if (UniqueFile image{std::fopen("/proc/self/exe", "rb")}) return image;
  return openFile(moduleFileName(), "rb");
}

// Opening the descriptor's /proc entry makes a new open file description of the same file;
// dup() would share the position, which the two streams' buffers would then fight over.
UniqueFile reopenUnbuffered(std::FILE* open) {
  std::string path = "/proc/self/fd/" + std::to_string(fileno(open));
  UniqueFile again{std::fopen(path.c_str(), "rb")};
  if (again) std::setvbuf(again.get(), nullptr, _IONBF, 0);
  return again;
}

}  // namespace vd::os
