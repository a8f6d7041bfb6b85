// Opening a launcher whose archive holds 100 entries, one of them large: the trailer search,
// the file index and the parse of the embedded text files. Run once with a 1 MB and once with
// a 50 MB large entry, to show that the time does not depend on it.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/process_wide.h"
#include "embedded/launcher_archive.h"

namespace {

using vd::bench::BenchFile;

// Builds the 100 entries: three text files for the open to parse, 20 jvm files, one installer
// entry with no text and a size of `largeBytes`, and 4096-byte jars to fill up the count.
std::vector<BenchFile> hundredEntries(uint64_t largeBytes) {
  std::vector<BenchFile> files;
  std::string program = "DESC: benchmark\nINSTRUCTIONS:\n";
  // Forty SET lines give instructions.txt a body of some size to parse.
  for (int i = 0; i < 40; ++i) program += "  SET S1 = \"value " + std::to_string(i) + "\"\n";
  files.push_back({vd::Instructions, "instructions.txt", program + "/:\n", 0});
  files.push_back({vd::LaunchScriptFile, "launch.txt",
                   "COMMAND: \"@JVM_HOME@/bin/java\" %CP%(\"app.jar\") -Dx=y Main\n", 0});
  files.push_back({vd::JvmMessage, "JVMNotFound.txt", "MESSAGE: No JVM was found.\n", 0});
  for (int i = 0; i < 20; ++i)
    files.push_back({vd::JvmFile, "jvm" + std::to_string(i) + ".jvm",
                     "JVM_EXE: bin/java\nJVM_VERSION: 17\nPLATFORM_HINT:\n  HKLM\\Software\\Java\n"
                     "  /usr/lib/jvm\n/:\nJVM_PROPERTIES:\n  java.vendor=X\n/:\n",
                     0});
  files.push_back({vd::JvmInstaller, "jvm-setup.exe", "", largeBytes});
  // The 24 fixed entries leave 76 jars to add, so the archive holds exactly the 100 that
  // openMilliseconds checks for.
  while (files.size() < 100)
    files.push_back({vd::ClassPathArchive, "lib" + std::to_string(files.size()) + ".jar",
                     std::string(4096, 'j'), 0});
  return files;
}

// Times 200 opens and returns the median in milliseconds. `all` receives every run's seconds, so
// main can report the worst run as well.
double openMilliseconds(const std::string& launcher, std::vector<double>& all) {
  const int kRuns = 200;
  all = vd::bench::timeRuns(kRuns, [&] {
    // Process-wide state is reset before every open, so each run measures the same work.
    vd::resetProcessWide();
    vd::LauncherArchive archive;
    archive.open(launcher, true);
    // A wrong count throws, so a broken open cannot pass as a fast one.
    if (archive.entryCount() != 100) throw std::runtime_error("not 100 entries");
  });
  return vd::bench::median(all) * 1000;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir = vd::bench::workDirectory(argc, argv, "vd-bench-open");
  // Shifting by 20 turns megabytes into bytes: 1 gives 1,048,576 and 50 gives 52,428,800.
  for (uint64_t megabytes : {1, 50}) {
    std::string launcher = (dir / ("launcher-" + std::to_string(megabytes) + "mb")).string();
    vd::bench::writeLauncher(launcher, 4 * 1024 * 1024, hundredEntries(megabytes << 20));
    std::vector<double> all;
    double medianMs = openMilliseconds(launcher, all);
    double worstMs = *std::max_element(all.begin(), all.end()) * 1000;
    std::printf("open, 100 entries, %3llu MB entry: median %.3f ms, worst %.3f ms (target < 5 ms)\n",
                static_cast<unsigned long long>(megabytes), medianMs, worstMs);
  }
  // Reset once more after the last open, before the work directory is removed.
  vd::resetProcessWide();
  std::filesystem::remove_all(dir);
  return 0;
}
