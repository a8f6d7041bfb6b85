#pragma once
// A fresh directory per test below the system's temporary directory, made and removed with the
// plain Win32 and C++ library calls, not with the seam under test.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vd::ostest {

class ScratchDirectory {
 public:
  ScratchDirectory() {
    char temp[MAX_PATH + 1] = {};
    GetTempPathA(sizeof temp, temp);
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::string(temp) + "vdos_" + test->test_suite_name() + "_" + test->name() + "_" +
            std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(path_.c_str(), nullptr);
  }
  ~ScratchDirectory() {
    // A read-only file would stop remove_all.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // Ends with the path separator.
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + name; }

  static void write(const std::string& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  std::string path_;
};

}  // namespace vd::ostest
