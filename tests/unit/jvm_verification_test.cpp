/*
 * Checks the JVM verification step in launch/verification.h from three sides.
 * buildVerificationCommand builds the command that runs a verification class with the names of the
 * expected properties. verificationOutputMatches compares that child's output with the expected
 * values. verifyCandidate combines both for one home. The output must contain the magic line, and
 * each later line is compared in order with one expected property, either exactly, as a prefix
 * ending in "...", or as a range bracketed at both ends. On POSIX, ScriptedJvmTest installs a
 * shell script as bin/java that records its arguments, its JAVA_HOME and each start, and prints
 * out.txt, so the tests can drive a real child process.
 */
#include "launch/verification.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "launch/inserted_text.h"
#include "launch_fixture.h"
#include "os/files.h"

namespace vd {
namespace {

using testing::jvmOf;
namespace fs = std::filesystem;

// The platform path separator as a one-character string, so expected paths can be spelled for
// either platform.
const std::string kSep(1, os::kPathSeparator);

class VerificationTest : public testing::LaunchTest {
 protected:
  // Messages are matched as substrings of the whole log, so the trailing newlines in the
  // expectations pin where a message ends.
  bool logged(const std::string& text) const { return log().find(text) != std::string::npos; }
};

// One expected java.version value, so each case below checks a single output line after the magic
// line.
std::vector<ExpectedProperty> expecting(const std::string& value) {
  return {ExpectedProperty{"java.version", value}};
}

// Every output starts with the magic line, so only the comparison rule is tested. A trailing "..."
// makes the rest a prefix: "1.4..." accepts "1.4.2_05" and "1.4" but not "1". Plain text must
// match exactly, case included. A range compares the line's leading dotted number: "[11,)" rejects
// "1.8.0_392" because 1 is below 11, and accepts "17-ea" through its leading 17.
TEST_F(VerificationTest, PropertyValuesAndPrefixes) {
  struct Case {
    std::string expected, line;
    bool passes;
  } cases[] = {
      {"1.4...", "1.4.2_05", true}, {"1.4...", "1.4", true},  {"1.4...", "1.5.0", false},
      {"1.4...", "1", false},       {"17", "17", true},       {"17", "17.0.1", false},
      {"Sun", "sun", false},        {"...", "anything", true}, {"", "", true},
      // Version ranges over the line's leading dotted number.
      {"[1.8,)", "1.8", true},      {"[1.8,)", "25", true},   {"[1.8,)", "1.7", false},
      {"[11,)", "11.0.2", true},    {"[11,)", "9", false},    {"[11,)", "1.8.0_392", false},
      {"[17,)", "17-ea", true},     {"(,17)", "17", false},   {"[11,22)", "21", true},
      {"[17]", "17", true},         {"[17]", "17.0.1", false},
      {"[1.8,9),[11,)", "10", false}, {"[1.8,9),[11,)", "1.8", true},
      {"[11,)", "ea", false},       {"[11,)", "", false},
      // Malformed ranges match nothing, not even their own text.
      {"[11", "[11", true},  // not bracketed at both ends: an exact value
      {"[a,)", "[a,)", false},      {"[17,11]", "17", false}, {"(x)", "(x)", false},
      // A prefix that happens to start with a bracket is still a prefix.
      {"[1...", "[1.8", true},
  };
  // The streamed text names the failing case, since the loop alone would report only this line.
  for (const Case& c : cases)
    EXPECT_EQ(c.passes, verificationOutputMatches("1739021872\n" + c.line + "\n",
                                                  expecting(c.expected)))
        << c.expected << " against " << c.line;
}

// Output before the magic line is skipped. CR and surrounding blanks are trimmed, and a CR inside
// the magic line still lets it match. Output that ends early passes, because only the lines
// present are compared. Inner blanks stay significant, so "x  y" fails against "x y".
TEST_F(VerificationTest, OutputLinesAndTheMagicLine) {
  // The second value holds a blank, showing that values are compared as whole lines.
  std::vector<ExpectedProperty> two = {{"a", "1"}, {"b", "x y"}};
  struct Case {
    std::string output;
    bool passes;
  } cases[] = {
      {"1739021872\n1\nx y\n", true},
      {"1739021872\r\n1\r\nx y\r\n", true},
      {"Picked up JAVA_TOOL_OPTIONS\nnoise\n1739021872\n1\nx y", true},
      {"  1739021872  \n\t1 \nx y\n", true},
      {"17390\r21872\n1\nx y\n", true},
      {"1739021872", true},    // nothing after the magic line: nothing to check
      {"1739021872\n1", true}, // ends before b
      {"1739021872\n2\nx y\n", false},
      {"1739021872\n1\nx  y\n", false},
      {"1\nx y\n", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.passes, verificationOutputMatches(c.output, two)) << "[" << c.output << "]";
}

// Without a magic line the check fails and logs the final line of text, stripped of its CR, as the
// invalid value; empty output logs an empty value.
TEST_F(VerificationTest, AMissingMagicLineLogsTheLastLine) {
  EXPECT_FALSE(verificationOutputMatches("first\nError: no class Verify\r\n", {}));
  EXPECT_TRUE(logged("ERROR: Invalid magic value: Error: no class Verify\n\n"));
  EXPECT_FALSE(verificationOutputMatches("", {}));
  EXPECT_TRUE(logged("ERROR: Invalid magic value: \n\n"));
}

TEST_F(VerificationTest, CommandNamesTheTrimmedPropertiesAndKeepsAQuotedClassPath) {
  JvmDescriptor jvm = jvmOf({{"JVM_PROPERTIES", " java.version = 1.4... "},
                             {"JVM_PROPERTIES", "no equals sign"},
                             {"JVM_PROPERTIES", "java.vendor=Sun Microsystems Inc.\r"}});
  VerificationCommand command =
      buildVerificationCommand(jvm, "H" + kSep, "\"V.jar\"", "\"Verify\"");
  EXPECT_EQ("\"H" + kSep + "@JVM_EXE@\" %CP%(\"\"\"V.jar\"\"\")  @REQ_JAVA_ARGS@ \"Verify\" "
            "java.version java.vendor",
            unsealed(command.text));
  // Both valid settings are kept in order; the one without '=' adds neither a name nor an expected
  // value.
  ASSERT_EQ(2u, command.expected.size());
  EXPECT_EQ("java.version", command.expected[0].name);
  EXPECT_EQ("1.4...", command.expected[0].value);
  EXPECT_EQ("Sun Microsystems Inc.", command.expected[1].value);
  EXPECT_TRUE(logged("WARNING: Invalid JVM_PROPERTIES setting (no equals sign) in JVM File "
                     "test.jvm\n"));

  // A class path given without quotes is quoted as well; none at all stays an empty list.
  VerificationCommand plain = buildVerificationCommand(jvm, "H", "V.jar", "Verify");
  EXPECT_EQ(0u, unsealed(plain.text).find("\"H" + kSep + "@JVM_EXE@\" %CP%(\"\"\"V.jar\"\"\")  @REQ_JAVA_ARGS@ Verify"));
  VerificationCommand none = buildVerificationCommand(jvm, "H", "", "");
  // An empty class path leaves %CP%() without an argument, and the empty class name leaves two
  // blanks before the property names.
  EXPECT_EQ(0u, unsealed(none.text).find("\"H" + kSep + "@JVM_EXE@\" %CP%()  @REQ_JAVA_ARGS@  java"));
}

// A value bracketed at both ends that does not parse as a range gets one warning. It is still
// named in the command and kept as an expected value, where it matches no output line.
TEST_F(VerificationTest, AMalformedRangeIsLoggedAndStillAskedFor) {
  JvmDescriptor jvm = jvmOf({{"JVM_PROPERTIES", "java.specification.version = [11"},
                             {"JVM_PROPERTIES", "java.version=[a,)"},
                             {"JVM_PROPERTIES", "java.vendor.version=[17,)"}});
  VerificationCommand command = buildVerificationCommand(jvm, "H", "V.jar", "Verify");
  EXPECT_NE(std::string::npos,
            unsealed(command.text).find(" Verify java.specification.version java.version "
                                        "java.vendor.version"));
  ASSERT_EQ(3u, command.expected.size());
  EXPECT_EQ("[a,)", command.expected[1].value);
  // "[11" does not end in a bracket: an exact value, no warning.
  EXPECT_FALSE(logged("Invalid version range ([11)"));
  EXPECT_TRUE(logged("WARNING: Invalid version range ([a,)) in JVM File test.jvm\n"));
  EXPECT_FALSE(logged("Invalid version range ([17,))"));
  // The malformed range fails a verification that passes without it.
  EXPECT_FALSE(verificationOutputMatches("1739021872\n[11\n17\n17\n", command.expected));
  // Without the malformed property, the remaining two expected values accept the same kind of
  // output.
  EXPECT_TRUE(verificationOutputMatches("1739021872\n[11\n17\n",
                                        {command.expected[0], command.expected[2]}));
}

// With no JVM_EXE, or an empty home argument, there is no match and no verification is logged; the
// JVM_HOME already in the descriptor is not used instead.
TEST_F(VerificationTest, NothingToVerifyWithoutAnExecutableOrAHome) {
  JvmDescriptor noExe = jvmOf({{"JVM_PROPERTIES", "a=1"}});
  EXPECT_FALSE(verifyCandidate(context(), noExe, "somewhere", "", ""));
  JvmDescriptor jvm = jvmOf({{"JVM_EXE", "bin" + kSep + "java"}, {"JVM_HOME", "old"}});
  EXPECT_FALSE(verifyCandidate(context(), jvm, "", "", ""));
  EXPECT_FALSE(logged("Verifying JVM at"));
}

// The executable path is the home joined with JVM_EXE. When that file is absent the check stops
// after logging, and JVM_HOME keeps its earlier value.
TEST_F(VerificationTest, AMissingExecutableIsLoggedAndLeavesTheHomeAlone) {
  JvmDescriptor jvm = jvmOf({{"JVM_EXE", "bin" + kSep + "java"}, {"JVM_HOME", "old"},
                             {"DESC", "Some JVM"}});
  // A home that does not exist, given with a trailing separator; the logged executable path shows
  // a single separator after it.
  std::string home = scratch.file("nothing") + kSep;
  EXPECT_FALSE(verifyCandidate(context(), jvm, home, "", ""));
  std::string exe = home + "bin" + kSep + "java";
  EXPECT_TRUE(logged("Verifying JVM at " + exe + "\n   for JVM: Some JVM\n"));
  EXPECT_TRUE(logged(exe + " does not exist\n"));
  EXPECT_EQ("old", jvm.value("JVM_HOME"));
}

#ifndef _WIN32
// A JVM home whose bin/java is a shell script: it records its arguments and JAVA_HOME and
// prints the text of out.txt beside it.
class ScriptedJvmTest : public VerificationTest {
 protected:
  // Installs the scripted java under home() before any test body runs.
  ScriptedJvmTest() {
    // The child runs in the launcher's directory.
    settings().launcherFile = scratch.file("setup");
    installJava(home());
  }
  // Each run overwrites args.txt and java_home.txt but appends a line to runs.txt, so runs.txt
  // counts how often the child started.
  static void installJava(const std::string& home) {
    fs::create_directories(home + "/bin");
    testing::ScratchDirectory::write(
        home + "/bin/java",
        "#!/bin/sh\n"
        "d=$(dirname \"$0\")\n"
        "for a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$d/args.txt\"\n"
        "printf '%s' \"$JAVA_HOME\" > \"$d/java_home.txt\"\n"
        "echo run >> \"$d/runs.txt\"\n"
        "cat \"$d/out.txt\"\n");
    fs::permissions(home + "/bin/java", fs::perms::owner_all);
  }
  std::string home() const { return scratch.file("jdk"); }
  void prints(const std::string& text) const {
    testing::ScratchDirectory::write(home() + "/bin/out.txt", text);
  }
  std::string recorded(const std::string& name) const {
    return testing::ScratchDirectory::read(home() + "/bin/" + name);
  }
  // The descriptor most tests verify: two expected properties, a space-padded -cp option, an extra
  // JVM argument and a description for the log.
  JvmDescriptor jvm = jvmOf({{"JVM_EXE", "bin/java"},
                             {"JVM_PROPERTIES", "java.version=17..."},
                             {"JVM_PROPERTIES", "java.vendor = Vendor A"},
                             {"CLASSPATH", " -cp "},
                             {"CLASSPATH_SEPARATOR", ":"},
                             {"REQ_JAVA_ARGS", "-Xshare:auto"},
                             {"DESC", "Java 17"}});
};

// On a match, the result holds the home, is not temporary and points at the descriptor's own tags,
// and the home is written into JVM_HOME. The recorded arguments show that the quotes around the
// class path and class name are removed. The class path stays one argument despite its blank,
// REQ_JAVA_ARGS comes before the class, and the child sees JAVA_HOME set to the home.
TEST_F(ScriptedJvmTest, AMatchingJvmRunsTheVerificationClassWithThePropertyNames) {
  prints("1739021872\n17.0.15\nVendor A\n");
  std::optional<JvmMatch> match = verifyCandidate(context(), jvm, home(), "\"/v dir/Verify.jar\"", "\"Verify\"");
  ASSERT_TRUE(match);
  EXPECT_EQ(home(), match->home);
  EXPECT_FALSE(match->temporary);
  EXPECT_EQ(&jvm.tags(), match->tags);
  EXPECT_EQ(home(), jvm.value("JVM_HOME"));
  EXPECT_EQ("[-cp][/v dir/Verify.jar][-Xshare:auto][Verify][java.version][java.vendor]",
            recorded("args.txt"));
  EXPECT_EQ(home(), recorded("java_home.txt"));
  EXPECT_TRUE(logged("Found matching JVM at " + home() + "\n"));
}

TEST_F(ScriptedJvmTest, AClassPathGivenWithoutQuotesIsStillOneArgument) {
  prints("1739021872\n17\nVendor A\n");
  EXPECT_TRUE(verifyCandidate(context(), jvm, home(), "/v dir/Verify.jar", "Verify"));
  EXPECT_EQ("[-cp][/v dir/Verify.jar][-Xshare:auto][Verify][java.version][java.vendor]",
            recorded("args.txt"));
}

// A home and a class path with the script's delimiters, blanks, quotes and backslashes in
// their names are paths: they reach java as they are, not as tokens.
TEST_F(ScriptedJvmTest, AwkwardHomeAndClassPathArriveUnchanged) {
  const std::string home = scratch.file("at@home #1 %x% %TEMP_DIR%() @JVM_EXE@ back\\slash\\");
  installJava(home);
  testing::ScratchDirectory::write(home + "/bin/out.txt", "1739021872\n17\nVendor A\n");
  const std::string classPath = scratch.file("cp @a@ #b# %c% (x, y) \"q\" end\\") + "/V.jar";
  // The class path is tried bare and quoted; both must reach java as the same single argument.
  for (const std::string& given : {classPath, "\"" + classPath + "\""}) {
    EXPECT_TRUE(verifyCandidate(context(), jvm, home, given, "\"Verify\"")) << given;
    EXPECT_EQ("[-cp][" + classPath + "][-Xshare:auto][Verify][java.version][java.vendor]",
              testing::ScratchDirectory::read(home + "/bin/args.txt"));
    EXPECT_EQ(home, testing::ScratchDirectory::read(home + "/bin/java_home.txt"));
  }
}

// A mismatch still writes the home into JVM_HOME exactly as given, trailing separator included,
// and logs no match.
TEST_F(ScriptedJvmTest, AWrongValueIsNoMatchButTheHomeStays) {
  prints("1739021872\n1.4.2\nVendor A\n");
  EXPECT_FALSE(verifyCandidate(context(), jvm, home() + "/", "\"V.jar\"", "\"Verify\""));
  EXPECT_EQ(home() + "/", jvm.value("JVM_HOME"));
  EXPECT_FALSE(logged("Found matching JVM"));
  // No doubled separator in the executable's path.
  EXPECT_TRUE(logged("Verifying JVM at " + home() + "/bin/java\n"));
}

// The same java with the same class path, arguments and property names is started once per
// run; another jvm file expecting other values reads the output it printed.
TEST_F(ScriptedJvmTest, TheSameCommandRunsOncePerRun) {
  prints("1739021872\n17.0.15\nVendor A\n");
  JvmDescriptor older = jvmOf({{"JVM_EXE", "bin/java"},
                               {"JVM_PROPERTIES", "java.version=11..."},
                               {"JVM_PROPERTIES", "java.vendor=Vendor A"},
                               {"CLASSPATH", " -cp "},
                               {"CLASSPATH_SEPARATOR", ":"},
                               {"REQ_JAVA_ARGS", "-Xshare:auto"}});
  JvmDescriptor otherNames = jvmOf({{"JVM_EXE", "bin/java"},
                                    {"JVM_PROPERTIES", "java.specification.version=17"},
                                    {"CLASSPATH", " -cp "},
                                    {"CLASSPATH_SEPARATOR", ":"},
                                    {"REQ_JAVA_ARGS", "-Xshare:auto"}});
  // "11..." is a prefix that "17.0.15" does not start with, so this fails, but its output is kept
  // for reuse.
  EXPECT_FALSE(verifyCandidate(context(), older, home(), "V.jar", "Verify"));
  // The command is identical, so the kept output is compared with this descriptor's values instead
  // of starting java again.
  EXPECT_TRUE(verifyCandidate(context(), jvm, home(), "V.jar", "Verify"));
  EXPECT_EQ("run\n", recorded("runs.txt"));
  EXPECT_TRUE(logged("Reusing the output of the earlier verification command: "));
  EXPECT_EQ(home(), jvm.value("JVM_HOME"));

  // A different property name changes the command, so java runs again and reads this new output.
  prints("1739021872\n17\n");
  EXPECT_TRUE(verifyCandidate(context(), otherNames, home(), "V.jar", "Verify"));
  EXPECT_EQ("run\nrun\n", recorded("runs.txt"));
}

// A range changes only how the printed value compares: jvm files asking for the same property,
// exactly or by a range, share the one run of the java.
TEST_F(ScriptedJvmTest, RangesCompareTheOutputOfTheOneRun) {
  prints("1739021872\n17\n");
  struct Case {
    std::string expected;
    bool matches;
  } cases[] = {
      {"17", true},   {"[21,)", false}, {"[11,)", true}, {"(,17)", false},
      {"[17]", true}, {"[1.8,9),[11,)", true}, {"[a,)", false}, {"17...", true},
  };
  for (const Case& c : cases) {
    JvmDescriptor ranged = jvmOf({{"JVM_EXE", "bin/java"},
                                  {"JVM_PROPERTIES", "java.specification.version=" + c.expected},
                                  {"CLASSPATH", " -cp "},
                                  {"CLASSPATH_SEPARATOR", ":"}});
    EXPECT_EQ(c.matches, verifyCandidate(context(), ranged, home(), "V.jar", "Verify").has_value())
        << c.expected;
  }
  EXPECT_EQ("run\n", recorded("runs.txt"));
  // The malformed range is warned about even though it was compared with kept output.
  EXPECT_TRUE(logged("WARNING: Invalid version range ([a,)) in JVM File test.jvm\n"));
}

// With no class path and no class, java prints only an error, which is logged as the invalid magic
// value.
TEST_F(ScriptedJvmTest, WithoutAVerificationArchiveTheMagicLineIsMissing) {
  prints("Error: Could not find or load main class\n");
  EXPECT_FALSE(verifyCandidate(context(), jvm, home(), "", ""));
  EXPECT_TRUE(logged("ERROR: Invalid magic value: Error: Could not find or load main class\n"));
}
#endif

}  // namespace
}  // namespace vd
