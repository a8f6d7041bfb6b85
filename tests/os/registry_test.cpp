// Registry reads through the seam: values the test writes below HKEY_CURRENT_USER with the
// Win32 API (of every shape the read must cope with), missing keys and values, and values of
// other roots that every Windows (and Wine) has.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "os/registry.h"

namespace vd::os {
namespace {

using Status = RegistryRead::Status;

class Win32Registry : public ::testing::Test {
 protected:
  void SetUp() override {
    key_ = "Software\\VdOsTest" + std::to_string(GetCurrentProcessId());
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                              nullptr, &handle_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    // Subkeys first: a key that has some cannot be deleted.
    char name[256];
    while (RegEnumKeyA(handle_, 0, name, sizeof name) == ERROR_SUCCESS &&
           RegDeleteKeyA(handle_, name) == ERROR_SUCCESS) {
    }
    RegCloseKey(handle_);
    RegDeleteKeyA(HKEY_CURRENT_USER, key_.c_str());
  }
  void set(const char* name, DWORD type, const std::string& data) {
    ASSERT_EQ(RegSetValueExA(handle_, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                             static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
  }

  std::string key_;
  HKEY handle_ = nullptr;
};

TEST_F(Win32Registry, ValuesReadAsText) {
  const std::string longText(3000, 'L');
  set("", REG_SZ, std::string("the default", 12));
  set("Home", REG_SZ, std::string("C:\\jre", 7));
  set("Expand", REG_EXPAND_SZ, std::string("%SystemRoot%\\x", 15));
  set("Unterminated", REG_BINARY, "abc");  // no NUL: the read must add one
  set("Embedded", REG_SZ, std::string("ab\0cd", 6));
  set("Empty", REG_SZ, std::string(1, '\0'));
  set("Long", REG_SZ, longText + '\0');
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"", "the default"},           {"Home", "C:\\jre"},  {"Expand", "%SystemRoot%\\x"},
      {"Unterminated", "abc"},       {"Embedded", "ab"},   {"Empty", ""},
      {"Long", longText},
  };
  for (const Case& c : cases) {
    RegistryRead read = readRegistryText(RegistryRoot::kCurrentUser, key_, c.name);
    EXPECT_EQ(read.status, Status::kFound) << c.name << ": " << read.error;
    EXPECT_EQ(read.text, c.text) << c.name;
  }
}

TEST_F(Win32Registry, MissingKeysAndValues) {
  RegistryRead value = readRegistryText(RegistryRoot::kCurrentUser, key_, "Missing");
  EXPECT_EQ(value.status, Status::kValueNotRead);
  EXPECT_EQ(value.error, static_cast<uint32_t>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(value.text, "");
  // The default value of a key that has none.
  EXPECT_EQ(readRegistryText(RegistryRoot::kCurrentUser, key_, "").status, Status::kValueNotRead);

  RegistryRead key = readRegistryText(RegistryRoot::kCurrentUser, key_ + "\\Missing", "x");
  EXPECT_EQ(key.status, Status::kKeyNotOpened);
  EXPECT_EQ(key.error, static_cast<uint32_t>(ERROR_FILE_NOT_FOUND));
  // The key is under the current user only: another root does not find it.
  EXPECT_EQ(readRegistryText(RegistryRoot::kLocalMachine, key_, "").status, Status::kKeyNotOpened);
}

// Subkeys listed in the system's order; the hint code sorts them itself.
TEST_F(Win32Registry, SubkeysOfAKey) {
  const char* names[] = {"11.0.2", "1.8", "17", "jdk-21.0.1-hotspot"};
  for (const char* name : names) {
    HKEY sub = nullptr;
    ASSERT_EQ(RegCreateKeyExA(handle_, name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(sub);
  }
  set("NotAKey", REG_SZ, std::string("x", 2));
  std::vector<std::string> listed = listRegistrySubkeys(RegistryRoot::kCurrentUser, key_);
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"1.8", "11.0.2", "17", "jdk-21.0.1-hotspot"}));
  EXPECT_TRUE(listRegistrySubkeys(RegistryRoot::kCurrentUser, key_ + "\\17").empty());
  EXPECT_TRUE(listRegistrySubkeys(RegistryRoot::kCurrentUser, key_ + "\\Missing").empty());
  EXPECT_TRUE(listRegistrySubkeys(RegistryRoot::kLocalMachine, key_).empty());
}

TEST(Win32RegistryRoots, WellKnownValues) {
  struct Case {
    RegistryRoot root;
    const char* key;
    const char* value;
    const char* text;
  } cases[] = {
      {RegistryRoot::kLocalMachine, "System\\CurrentControlSet\\Control\\Session Manager\\Environment",
       "OS", "Windows_NT"},
      {RegistryRoot::kClassesRoot, ".exe", "", "exefile"},
  };
  for (const Case& c : cases) {
    RegistryRead read = readRegistryText(c.root, c.key, c.value);
    EXPECT_EQ(read.status, Status::kFound) << c.key << ": " << read.error;
    EXPECT_EQ(read.text, c.text) << c.key;
  }
}

}  // namespace
}  // namespace vd::os
