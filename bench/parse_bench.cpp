// The readers against hostile input: opening a launcher with 4 MiB of identification-like
// bytes after its trailer against one with 4 MiB of other bytes there (a signature), and a tag
// file of 100,000 tags against one of 10,000. Both ratios stay near what the input's size alone
// explains.
#include <cstdio>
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

double parseMilliseconds(const fs::path& file) {
  return vd::bench::median(vd::bench::timeRuns(3, [&] { vd::TagFile tags(file.string()); })) *
         1000;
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

  double smallMs = parseMilliseconds(writeTags(dir, 10000));
  double largeMs = parseMilliseconds(writeTags(dir, 100000));
  std::printf("tag file of 100,000 tags: %.1f ms, of 10,000: %.1f ms, ratio %.1f (target <= 15)\n",
              largeMs, smallMs, largeMs / smallMs);
  fs::remove_all(dir);
  return 0;
}
