// The child-process runner against the same children without it, in one run: 20 MB of captured
// output against the child writing to /dev/null, and a child that exits at once against
// spawning and waiting for it directly.
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "bench_support.h"
#include "core/process_wide.h"
#include "launch/run_command.h"

// posix_spawnp receives this, so the child inherits the benchmark's environment.
extern char** environ;

namespace {

// head takes 20,000,000 zero bytes and tr turns each one into 'x', giving the output that gets
// captured.
const char kWriter[] = "head -c 20000000 /dev/zero | tr '\\000' x";

void captured(const std::string& commandLine) {
  std::string out, err;
  // A nonzero exit throws, so a failed child cannot pass as a fast one.
  if (vd::runCommand(commandLine, "", false, true, true, &out, &err, false) != 0)
    throw std::runtime_error("child failed: " + commandLine);
}

void spawnAndWait(const char* program) {
  // The argument vector is null-terminated, as posix_spawnp requires.
  char* argv[] = {const_cast<char*>(program), nullptr};
  pid_t pid;
  int status;
  // posix_spawnp searches PATH. A failed spawn, a wait that returns another pid, or a nonzero
  // status all throw.
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0 ||
      waitpid(pid, &status, 0) != pid || status != 0)
    throw std::runtime_error(std::string("spawn failed: ") + program);
}

}  // namespace

int main() {
  const int kRuns = 5;
  const int kQuickRuns = 20;
  // The same pipeline sent to /dev/null measures only the shell's own cost.
  std::string plain = std::string("sh -c \"") + kWriter + " > /dev/null\"";
  std::vector<double> capturedSeconds, plainSeconds;
  // Captured and plain runs alternate, so both meet the same machine conditions.
  for (int run = 0; run < kRuns; ++run) {
    capturedSeconds.push_back(
        vd::bench::timeRuns(1, [&] { captured(std::string("sh -c \"") + kWriter + "\""); })[0]);
    plainSeconds.push_back(vd::bench::timeRuns(1, [&] {
      if (std::system(plain.c_str()) != 0) throw std::runtime_error("sh failed");
    })[0]);
  }
  double capturedTime = vd::bench::median(capturedSeconds);
  double plainTime = vd::bench::median(plainSeconds);
  std::printf("capture 20 MB: %.3f s, to /dev/null: %.3f s, ratio %.2f (target <= 3)\n",
              capturedTime, plainTime, capturedTime / plainTime);

  double quickCaptured =
      vd::bench::median(vd::bench::timeRuns(kQuickRuns, [] { captured("true"); }));
  double quickDirect =
      vd::bench::median(vd::bench::timeRuns(kQuickRuns, [] { spawnAndWait("true"); }));
  std::printf("child exiting at once: captured %.1f ms, spawned directly %.1f ms, ratio %.1f\n",
              quickCaptured * 1000, quickDirect * 1000, quickCaptured / quickDirect);
  vd::resetProcessWide();
  return 0;
}
