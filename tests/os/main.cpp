// vdostest: the GoogleTest run, or (with "child") the child process the process tests start.
//   vdostest child exit N     exits with N (259 and negative values included)
//   vdostest child spew N     N bytes "o" then "END" to standard output, "err" to standard error
//   vdostest child cwd        prints the current directory
//   vdostest child env NAME   prints the variable's value, or "<unset>"
//   vdostest child sleep MS   sleeps, then exits with 0
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int child(const std::string& what, const char* value) {
  if (what == "exit") ExitProcess(static_cast<UINT>(std::atoi(value)));
  if (what == "spew") {
    std::string text(std::strtoul(value, nullptr, 10), 'o');
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputs("END", stdout);
    std::fputs("err", stderr);
  } else if (what == "cwd") {
    char directory[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, directory);
    std::fputs(directory, stdout);
  } else if (what == "env") {
    const char* text = std::getenv(value);
    std::fputs(text ? text : "<unset>", stdout);
  } else if (what == "sleep") {
    Sleep(static_cast<DWORD>(std::atoi(value)));
  } else {
    return 2;
  }
  return 0;
}

// A crash in the code under test ends the run with its name and code: left alone, Wine would
// start its debugger and the run would hang until the test's time limit.
LONG WINAPI reportCrash(EXCEPTION_POINTERS* info) {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::printf("\n[  CRASHED ] %s.%s: exception 0x%08lX\n", test ? test->test_suite_name() : "?",
              test ? test->name() : "?", info->ExceptionRecord->ExceptionCode);
  std::fflush(stdout);
  ExitProcess(3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "child") return child(argv[2], argv[3]);
  if (argc == 3 && std::string(argv[1]) == "child") return child(argv[2], "");
  SetUnhandledExceptionFilter(reportCrash);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
