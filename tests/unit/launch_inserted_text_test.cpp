// Paths inserted into the Java command (the launcher's path and directory, the temporary
// directory, a JVM home, class path items) are paths whatever they hold: no later pass takes
// an `@`, `#` or `%` in them for a token, and the child's splitter hands them back byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "launch/inserted_text.h"
#include "launch/launch_script.h"
#include "launch_fixture.h"
#include "os/command_line.h"

namespace vd {
namespace {

using testing::jvmOf;
using testing::TagPairs;
using Arguments = std::vector<std::string>;

// Names a directory may have. The ones with quotes or backslashes cannot name a Windows
// directory, but they can be any other inserted text (a POSIX path, a -cp:p value).
const std::string kAwkwardNames[] = {
    "at@home",  "a@b@c",  "#1 #2",        "%x%",          "100%",
    "50%% off", "@@",     "%%TEMP_DIR%%", "%TEMP_DIR%()", "@JVM_HOME@",
    "#PATH#",   "sp ace", "tab\there",    "(paren), com", "say \"hi\"",
    "\"",       "end\\",  "two\\\\",      "q\\\"b",       "at@home #1 %x%",
};

// Replaces each occurrence of `from`, resuming the search after the inserted `to`, so a `to` that
// holds `from` is not replaced again; replaced("-Dx={P}", "{P}", "a@b") gives "-Dx=a@b".
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t p = text.find(from); p != std::string::npos; p = text.find(from, p + to.size()))
    text.replace(p, from.size(), to);
  return text;
}

// Checks the seal on every awkward name: the sealed form hides the syntax characters, unsealing
// restores the exact bytes, and sealing again changes nothing.
TEST(InsertedTextTest, SealingHidesTheSyntaxAndUnsealingGivesTheTextBack) {
  for (const std::string& name : kAwkwardNames) {
    std::string sealed = sealInserted(name);
    // None of @, #, % or a double quote may survive sealing, because the token passes and the
    // command line splitter would each read one of them as syntax.
    for (char c : {'@', '#', '%', '"'}) EXPECT_EQ(std::string::npos, sealed.find(c)) << name;
    EXPECT_EQ(name, unsealed(sealed));
    // Two seals back to back inside other text must still unseal separately; the substring after
    // the leading x is the first copy.
    EXPECT_EQ(name, unsealed("x" + sealed + sealed + "y").substr(1, name.size()));
    // Sealing already sealed text leaves it as it is, so a value inserted twice is not encoded
    // twice.
    EXPECT_EQ(sealed, sealInserted(sealed)) << name;
  }
  // Empty text seals to empty, and text holding no seal passes through both unsealing functions
  // unchanged, @ included.
  EXPECT_EQ("", sealInserted(""));
  EXPECT_EQ("plain @ text", unsealed("plain @ text"));
  EXPECT_EQ("plain @ text", unsealedCommandLine("plain @ text"));
}

// Where an inserted part stands on the command line, and what the child must get.
struct PlacementCase {
  // Raw command line text written just before the sealed name.
  const char* before;
  // Raw command line text written right after the sealed name, such as a closing quote or
  // backslashes.
  const char* after;
  Arguments expected;  // {P} is the inserted text
};

// Each placement puts the sealed name inside, outside or next to quotes, and unsealedCommandLine
// must write it so that parseCrtCommandLine, which follows the C runtime's argv rules, returns it
// exactly. Where the name is followed by two backslashes and a quote, these must still read as one
// backslash and a closing quote, even when the name itself ends in a backslash.
TEST(InsertedTextTest, CommandLineGivesEveryInsertedPartBackByteForByte) {
  const PlacementCase cases[] = {
      {"java \"-Dx=", "\" Main", {"java", "-Dx={P}", "Main"}},
      {"java -Dx=", " Main", {"java", "-Dx={P}", "Main"}},
      {"java ", "", {"java", "{P}"}},
      {"java \"", "\"", {"java", "{P}"}},
      {"java \"", "\"tail", {"java", "{P}tail"}},
      {"java \"a\"", " b", {"java", "a{P}", "b"}},
      {"java \"pre", "\"\"post\"", {"java", "pre{P}\"post"}},
      {"java \"", "\\\\\" x", {"java", "{P}\\", "x"}},
      {"java ", "\"q\"", {"java", "{P}q"}},
  };
  for (const std::string& name : kAwkwardNames) {
    for (const PlacementCase& c : cases) {
      // The name is sealed as the script would insert it, while the text around it stays raw
      // command line syntax.
      std::string line = c.before + sealInserted(name) + c.after;
      Arguments expected;
      for (const std::string& argument : c.expected)
        expected.push_back(replaced(argument, "{P}", name));
      // The failure output names both the placement and the name, because one loop covers every
      // pair of them.
      EXPECT_EQ(expected, os::parseCrtCommandLine(unsealedCommandLine(line)))
          << "[" << c.before << "{P}" << c.after << "] with P = [" << name << "]";
    }
  }
}

// The first word is the program, which the splitter reads up to a space or the closing quote with
// no backslash escapes, so both the bare and the quoted form must give the path back as written.
TEST(InsertedTextTest, AProgramNameWithoutQuotesKeepsItsBytes) {
  for (const std::string& name : kAwkwardNames) {
    if (name.find('"') != std::string::npos) continue;  // a program name cannot hold a quote
    for (const std::string& line : {sealInserted("/opt/" + name) + "/bin/java x",
                                    "\"" + sealInserted("/opt/" + name) + "/bin/java\" x"}) {
      EXPECT_EQ((Arguments{"/opt/" + name + "/bin/java", "x"}),
                os::parseCrtCommandLine(unsealedCommandLine(line)))
          << name;
    }
  }
}

// Just the tags needed to write java, -D properties and a colon-joined -cp list; tests that need
// more tags build their own descriptor.
const TagPairs kJvmTags = {{"JVM_EXE", "bin/java"},
                           {"SYSTEM", " -D"},
                           {"SYSTEM_SEPARATOR", "="},
                           {"CLASSPATH", " -cp "},
                           {"CLASSPATH_SEPARATOR", ":"}};

// Builds a command through LaunchScript and splits it as the child would, so each test compares
// the child's argument list.
class InsertedPathTest : public testing::LaunchTest {
 protected:
  Arguments arguments(const std::string& command, const JvmDescriptor& jvm) {
    LaunchScript script(command, true, true, context());
    return os::parseCrtCommandLine(script.buildCommand(jvm));
  }
  // Uses the minimal descriptor above when a test needs no JVM tags of its own.
  Arguments arguments(const std::string& command) { return arguments(command, jvmOf(kJvmTags)); }
};

// LAUNCHER_FILE comes from launcherFile and LAUNCHER_DIR is the directory of origLauncherFile, so
// for a name x the values are /dist/x/setup and /orig/x. The triple quotes in the SYSTEMPROP call
// write a quoted -D value, and the splitter strips those quotes.
TEST_F(InsertedPathTest, LauncherPathsArriveUnchanged) {
  for (const std::string& name : kAwkwardNames) {
    settings().launcherFile = "/dist/" + name + "/setup";
    settings().origLauncherFile = "/orig/" + name + "/setup";
    EXPECT_EQ((Arguments{"java", "-Df=/dist/" + name + "/setup", "-Dd=/orig/" + name, "Main"}),
              arguments(R"~(java %SYSTEMPROP%("f", """%LAUNCHER_FILE%()""") )~"
                        R"~("-Dd=%LAUNCHER_DIR%()" Main)~"))
        << name;
    // Written without quotes by the script, the path is still one argument.
    EXPECT_EQ((Arguments{"java", "-Df=/dist/" + name + "/setup"}),
              arguments("java -Df=%LAUNCHER_FILE%()"))
        << name;
  }
}

TEST_F(InsertedPathTest, JvmHomeAndFileArriveUnchanged) {
  for (const std::string& name : kAwkwardNames) {
    const std::string home = "/opt/" + name + "/jdk";
    // The home is given with a trailing slash and @JVM_HOME@ writes it without one, so /opt/x/jdk/
    // becomes /opt/x/jdk. HEAP holds @SIZE@ and expands on to -Xmx64m, while the name inside
    // JVM_FILE is not read as tags.
    JvmDescriptor jvm = jvmOf({{"JVM_HOME", home + "/"},
                               {"JVM_FILE", "/tmp/" + name + ".jvm"},
                               {"JVM_EXE", "bin/java"},
                               {"SYSTEM", " -D"},
                               {"SYSTEM_SEPARATOR", "="},
                               {"HEAP", "-Xmx@SIZE@"},
                               {"SIZE", "64m"}});
    EXPECT_EQ(
        (Arguments{"java", "-Dh=" + home, "-Df=/tmp/" + name + ".jvm", "-Xmx64m"}),
        arguments(R"~(java %SYSTEMPROP%("h", """@JVM_HOME@""") "-Df=@JVM_FILE@" @HEAP@)~", jvm))
        << name;
    // The program name knows no escapes: a quote cannot be part of it.
    if (name.find('"') != std::string::npos) continue;
    // Quoted or bare, the home joined with JVM_EXE must come back as a single program path.
    EXPECT_EQ((Arguments{home + "/bin/java", "x"}), arguments(R"~("@JVM_HOME@/@JVM_EXE@" x)~", jvm))
        << name;
    EXPECT_EQ((Arguments{home + "/bin/java", "x"}), arguments("@JVM_HOME@/@JVM_EXE@ x", jvm))
        << name;
  }
}

TEST_F(InsertedPathTest, TemporaryDirectoryArrivesUnchanged) {
  for (const std::string& name : kAwkwardNames) {
#ifdef _WIN32
    // A Windows directory cannot be named with a quote, a backslash or a tab, so those names are
    // skipped there.
    if (name.find_first_of("\"\\\t") != std::string::npos) continue;
#endif
    // Every directory name here holds a space, so the unquoted %TEMP_DIR%() value inside the
    // SYSTEMPROP call must still arrive as one argument.
    const std::string directory = scratch.file("tmp " + name);
    std::filesystem::create_directories(directory);
    setTempDirectory(directory);
    EXPECT_EQ((Arguments{"java", "-Dt=" + directory, "-Dq=" + directory}),
              arguments(R"~(java "-Dt=%TEMP_DIR%()" %SYSTEMPROP%("q", "%TEMP_DIR%()"))~"))
        << name;
  }
}

TEST_F(InsertedPathTest, ClassPathItemsArriveUnchanged) {
  for (const std::string& name : kAwkwardNames) {
#ifdef _WIN32
    if (name.find_first_of("\"\\\t") != std::string::npos) continue;
#endif
    // The class path is joined in a fixed order: classPathPrepend, the lines of setup.cp next to
    // the launcher the user started, the %CP% arguments, then classPathAppend, with the
    // descriptor's colon between items.
    settings().classPathPrepend = "/pre/" + name + ".jar";
    settings().classPathAppend = "/post/" + name + ".jar";
    writeBeside("setup.cp", "/side/" + name + ".jar\n");
    EXPECT_EQ(
        (Arguments{"java", "-cp",
                   "/pre/" + name + ".jar:/side/" + name + ".jar:arg.jar:/post/" + name + ".jar",
                   "Main"}),
        arguments(R"~(java %CP%("arg.jar") Main)~"))
        << name;
  }
}

TEST_F(InsertedPathTest, ClassPathItemsReachTheEnvironmentUnchanged) {
  // Going through setEnv records the variable's old value, so the fixture puts it back after the
  // test.
  setEnv("VD_INSERTED_CP", std::nullopt);
  for (const std::string& name : kAwkwardNames) {
    settings().classPathPrepend = "/pre/" + name + ".jar";
    // With USE_CP_ENV_VAR set, %CP%() adds nothing to the command, and the class path goes to the
    // named variable instead, wrapped in double quotes.
    EXPECT_EQ((Arguments{"java", "Main"}),
              arguments("java %CP%() Main",
                        jvmOf({{"USE_CP_ENV_VAR", "1"}, {"CP_ENV_VAR", "VD_INSERTED_CP"}})));
    EXPECT_EQ("\"/pre/" + name + ".jar\"", os::getEnvironmentVariable("VD_INSERTED_CP")) << name;
  }
}

// The script author's own text keeps its meaning next to inserted paths.
TEST_F(InsertedPathTest, TheAuthorsTokensAreStillExpanded) {
  // An inserted path holding @ must not start a tag, while the author's @JVM_EXE@,
  // #VD_INSERTED_VAR#, 100%% and a@@b still expand to bin/java, env, 100% and a@b.
  setEnv("VD_INSERTED_VAR", "env");
  settings().launcherFile = "/dist/at@home/setup";
  EXPECT_EQ((Arguments{"java", "/dist/at@home/setup/bin/java/env", "100%", "a@b"}),
            arguments("java %LAUNCHER_FILE%()/@JVM_EXE@/#VD_INSERTED_VAR# 100%% a@@b"));
  // The error names the author's unknown function, and the log shows the launcher path already
  // inserted and unsealed, with the failing call left as written.
  EXPECT_EQ("Launch script error: Invalid function name (FOO).",
            testing::errorOf([&] { arguments("java %LAUNCHER_FILE%() %FOO%()"); }));
  EXPECT_NE(std::string::npos, log().find("Launch command:\njava /dist/at@home/setup %FOO%()\n"));
}

}  // namespace
}  // namespace vd
