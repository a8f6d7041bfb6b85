// Environment variables of this process through the seam: set, empty, long, removed, and
// looked up without regard to case as Windows does.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "os/process.h"

namespace vd::os {
namespace {

TEST(Win32Environment, SetReadAndRemove) {
  const std::string name = "VD_OS_TEST_VARIABLE";
  ASSERT_EQ(getEnvironmentVariable(name), std::nullopt);
  // A set but empty variable is not an unset one.
  const std::optional<std::string> values[] = {
      std::string("value"), std::string(""), std::string("a=b  c;%PATH%"),
      std::string(5000, 'x'), std::nullopt,
  };
  for (const std::optional<std::string>& value : values) {
    setEnvironmentVariable(name, value);
    EXPECT_EQ(getEnvironmentVariable(name), value) << (value ? value->substr(0, 20) : "unset");
  }
}

TEST(Win32Environment, NamesIgnoreCase) {
  setEnvironmentVariable("Vd_Os_Test_Mixed", std::string("mixed"));
  EXPECT_EQ(getEnvironmentVariable("VD_OS_TEST_MIXED"), "mixed");
  setEnvironmentVariable("VD_OS_TEST_MIXED", std::nullopt);
  EXPECT_EQ(getEnvironmentVariable("Vd_Os_Test_Mixed"), std::nullopt);
}

}  // namespace
}  // namespace vd::os
