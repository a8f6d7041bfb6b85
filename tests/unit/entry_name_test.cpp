/*
 * Tests checkEntryName, which throws a LauncherException for an embedded name that is not a plain
 * file name, together with isWindowsDeviceName, isPlainFileName and escapedName. refusal turns
 * each call into either its message or "accepted". Each of the three refusal reasons is checked
 * word for word: a device name, a trailing dot or space, and a path. Messages show the name
 * through escapedName, which writes control bytes and bytes that are not valid UTF-8 as lowercase
 * \x escapes.
 */
#include "archive/entry_name.h"

#include <gtest/gtest.h>

#include <string>

#include "core/exceptions.h"

namespace vd {
namespace {

std::string refusal(const std::string& name) {
  try {
    checkEntryName(name);
  } catch (const LauncherException& e) {
    return e.message();
  }
  return "accepted";
}

TEST(EntryNameTest, WindowsDeviceNamesAreRefusedWithAnyExtensionAndCase) {
  const std::string device = "Windows takes it for a device.";
  struct Case {
    std::string name;
    bool device;
  } cases[] = {
      {"NUL", true},
      {"nul", true},
      {"aux.jar", true},
      {"CON", true},
      {"con.tar.gz", true},
      {"COM1.txt", true},
      {"com9", true},
      {"COM0", true},
      {"LPT9", true},
      {"lpt1.log", true},
      {"PRN", true},
      {"nul .txt", true},
      {"CONIN$", true},
      {"conout$.x", true},
      {"COM\xB9", true},
      {"lpt\xC2\xB2.jar", true},
      {"NULL", false},
      {"nul_", false},
      {"aux-tools.jar", false},
      {"COM10", false},
      {"LPT", false},
      {"xCON", false},
      {"app.nul", false},
      {"CONSOLE.jar", false},
      {"COMa", false},
      {"LPT\xB4", false},
  };
  // The cases show that matching uses the part before the first dot, with a trailing space
  // ignored: "nul .txt" is a device but "app.nul" is not. COM and LPT take a single digit, so
  // "COM0" is a device and "COM10" is not.
  for (const Case& c : cases) {
    EXPECT_EQ(isWindowsDeviceName(c.name), c.device) << c.name;
    // isPlainFileName must be false for every device name and true for every other case listed
    // here.
    EXPECT_EQ(isPlainFileName(c.name), !c.device) << c.name;
    if (c.device) {
      EXPECT_EQ(refusal(c.name),
                "Invalid embedded file name \"" + escapedName(c.name) + "\": " + device);
    }
  }
}

TEST(EntryNameTest, NamesEndingInADotOrASpaceAreRefused) {
  const std::string reason = "it ends in a dot or a space, which Windows drops.";
  // Only trailing dots and spaces are refused; leading ones and inner ones are plain.
  for (const std::string name : {"Verify.jar.", "Verify.jar ", "app...", "x .", "a. "})
    EXPECT_EQ(refusal(name), "Invalid embedded file name \"" + name + "\": " + reason) << name;
  for (const std::string name : {".hidden", "a.b.c", " leading", "a b.jar", "x.y.z.jar"})
    EXPECT_TRUE(isPlainFileName(name)) << name;
}

TEST(EntryNameTest, PathsStayRefusedWithTheirOwnReason) {
  const std::string reason = "it must be a plain file name without a directory.";
  // "../x." also ends in a dot, yet it gets the directory reason, so the path check comes before
  // the trailing-dot check.
  for (const std::string name : {"", ".", "..", "a/b", "a\\b", "c:x", "../x."})
    EXPECT_EQ(refusal(name), "Invalid embedded file name \"" + name + "\": " + reason) << name;
}

TEST(EntryNameTest, RawBytesAreEscapedInMessages) {
  struct Case {
    std::string name, shown;
  } cases[] = {
      {"plain.jar", "plain.jar"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"a\nb\rc", "a\\x0ab\\x0dc"},
      {"\x1b[2Jwipe", "\\x1b[2Jwipe"},
      {"del\x7f", "del\\x7f"},
      {"tab\there", "tab\\x09here"},
      {"back\\slash", "back\\slash"},
#ifndef _WIN32
      {"caf\xC3\xA9.jar", "caf\xC3\xA9.jar"},  // valid UTF-8 stays
      {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},
      {"csi\xC2\x9B"
       "2J",
       "csi\\xc2\\x9b2J"},                        // a C1 control
      {"bad\xFF\xC3", "bad\\xff\\xc3"},           // invalid and cut short
      {"over\xC0\xAF", "over\\xc0\\xaf"},         // overlong
      {"sur\xED\xA0\x80", "sur\\xed\\xa0\\x80"},  // a surrogate
#endif
  };
  // Printable ASCII, including a backslash, is kept as it is. The escaped cases show that the same
  // rule applies whether a byte comes at the start, middle or end of the name.
  for (const Case& c : cases) EXPECT_EQ(escapedName(c.name), c.shown) << c.shown;
  // The control bytes are escaped in the message, and the "/" makes this a path refusal.
  EXPECT_EQ(refusal("\x1b]0;x\x07/"),
            "Invalid embedded file name \"\\x1b]0;x\\x07/\": it must be a "
            "plain file name without a directory.");
  // The NUL is kept in the name and shown escaped; it does not cut the name short.
  EXPECT_EQ(refusal(std::string("a\0b", 3)),
            "Invalid embedded file name \"a\\x00b\": it must be a plain file name without a "
            "directory.");
}

}  // namespace
}  // namespace vd
