// The readers against hostile input: opening a launcher with 4 MiB of identification-like
// bytes after its trailer against one with 4 MiB of other bytes there (a signature), and a tag
// file of 100,000 tags against one of 10,000 (the fastest of many parses of each). Both ratios
// stay near what the input's size alone explains.
#include <malloc.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "archive/tag_file.h"
#include "bench_support.h"
#include "embedded/launcher_archive.h"

namespace {

namespace fs = std::filesystem;

double openMilliseconds(const std::string& launcher) {
  return vd::bench::median(vd::bench::timeRuns(5, [&] {
           vd::LauncherArchive archive;
           archive.open(launcher, false);
           if (archive.entryCount() != 3) throw std::runtime_error("not 3 entries");
         })) *
         1000;
}

void appendTail(const std::string& path, size_t bytes, bool identificationLike) {
  std::FILE* out = std::fopen(path.c_str(), "ab");
  if (!out) throw std::runtime_error("cannot append to " + path);
  if (identificationLike) {
    std::string tail(bytes, '\0');
    for (size_t i = 0; i < bytes; ++i) tail[i] = static_cast<char>(i % 2 == 0 ? 0xCA : 0x82);
    vd::bench::writeOrThrow(out, tail.data(), tail.size());
  } else {
    vd::bench::writeNoise(out, bytes, 7);
  }
  std::fclose(out);
}

double threadSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The processor time of the fastest of `runs` parses. Other programs on the machine only ever
// add time, by taking the processor away (which processor time leaves out) or the caches (which
// the fastest run suffered least from): the figure repeats from one run of the benchmark to
// the next, on a busy machine too. Each run starts with the memory the one before freed given
// back to the system, as in the launcher's own process: otherwise the allocator keeps the
// small file's memory for the next run but returns the large one's, and only the large file
// would pay for fresh pages.
double parseMilliseconds(const fs::path& file, int runs) {
  double fastest = 0;
  for (int i = 0; i < runs; ++i) {
    malloc_trim(0);
    double start = threadSeconds();
    { vd::TagFile tags(file.string()); }
    double seconds = threadSeconds() - start;
    if (i == 0 || seconds < fastest) fastest = seconds;
  }
  return fastest * 1000;
}

fs::path writeTags(const fs::path& dir, int count) {
  fs::path file = dir / ("tags-" + std::to_string(count) + ".txt");
  std::string text;
  for (int i = 0; i < count; ++i)
    text += "TAG_" + std::to_string(i) + ": value " + std::to_string(i) + "\n";
  std::FILE* out = std::fopen(file.string().c_str(), "wb");
  if (!out) throw std::runtime_error("cannot create " + file.string());
  vd::bench::writeOrThrow(out, text.data(), text.size());
  std::fclose(out);
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path dir = vd::bench::workDirectory(argc, argv, "vd-bench-parse");
  const std::vector<vd::bench::BenchFile> files = {
      {vd::Instructions, "instructions.txt", "INSTRUCTIONS: LAUNCH\n", 0},
      {vd::LaunchScriptFile, "launch.txt", "COMMAND: java Main\n", 0},
      {vd::ApplicationArchive, "app.jar", "", 1 << 20}};
  std::string clean = (dir / "signed").string();
  std::string hostile = (dir / "hostile").string();
  vd::bench::writeLauncher(clean, 1 << 20, files);
  vd::bench::writeLauncher(hostile, 1 << 20, files);
  appendTail(clean, 4 << 20, false);
  appendTail(hostile, 4 << 20, true);
  double cleanMs = openMilliseconds(clean);
  double hostileMs = openMilliseconds(hostile);
  std::printf("open with a 4 MiB identification-like tail: %.1f ms, with 4 MiB of other bytes: "
              "%.1f ms, ratio %.1f (target <= 3)\n",
              hostileMs, cleanMs, hostileMs / cleanMs);

  // About as much time for each size.
  constexpr int kSmallRuns = 100;
  constexpr int kLargeRuns = 10;
  double smallMs = parseMilliseconds(writeTags(dir, 10000), kSmallRuns);
  double largeMs = parseMilliseconds(writeTags(dir, 100000), kLargeRuns);
  std::printf("tag file of 100,000 tags: %.2f ms, of 10,000: %.2f ms (processor time, fastest of "
              "%d and %d), ratio %.1f (target <= 15)\n",
              largeMs, smallMs, kLargeRuns, kSmallRuns, largeMs / smallMs);
  fs::remove_all(dir);
  return 0;
}
