/*
 * Tests how a Java classpath is assembled from options, side files beside the launcher, list files
 * and script arguments. It also tests reading system properties and Java arguments from side
 * files. ClassPathTest's build runs a LaunchScript with COMMAND and ARCHIVE tags against a JVM
 * described by tag pairs and returns the built command. The fixture it inherits provides settings,
 * writeBeside, setEnv, scratch and log.
 */
#include "launch/class_path.h"

#include <gtest/gtest.h>

#include "launch/java_arguments.h"
#include "launch/launch_script.h"
#include "launch/side_files.h"
#include "launch_fixture.h"

namespace vd {
namespace {

using testing::jvmOf;
using testing::TagPairs;

class ClassPathTest : public testing::LaunchTest {
 protected:
  // ARCHIVE defaults to empty, which adds nothing to the classpath.
  std::string build(const std::string& command, TagPairs jvmTags,
                    const std::string& archive = std::string()) {
    LaunchScript script(testing::tagsOf({{"COMMAND", command}, {"ARCHIVE", archive}}), context());
    return script.buildCommand(jvmOf(jvmTags));
  }
};

const TagPairs kCommandLineJvm = {
    {"CLASSPATH", " -cp "}, {"CLASSPATH_SEPARATOR", ":"}, {"JVM_CLASSPATH", "jvm.jar"}};

// The suffix replaces an extension only when a dot follows the last separator. A bare name like
// setup.exe has no separator, so ".cp1" is appended to it.
TEST(SideFilePathTest, ReplacesTheExtensionOnlyAfterTheLastSeparator) {
  struct Case {
    const char* launcher;
    const char* expected;
  } cases[] = {
      {"setup.exe", "setup.exe.cp1"},
      {"C:\\dist\\setup.exe", "C:\\dist\\setup.cp1"},
      {"C:\\my.dir\\setup", "C:\\my.dir\\setup.cp1"},
      {"/opt/app/setup.bin", "/opt/app/setup.cp1"},
      {"/opt/a.b/setup", "/opt/a.b/setup.cp1"},
      {"", ".cp1"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, sideFilePath(c.launcher, ".cp1")) << c.launcher;
}

TEST_F(ClassPathTest, JoinsEverySourceInItsPlace) {
  settings().classPathPrepend = "pre.jar";
  settings().classPathAppend = "post.jar";
  writeBeside("setup.cp1", "x.jar\n\n  y.jar  \r\n");
  writeBeside("setup.cp", "middle.jar");
  writeBeside("setup.cp2", "last.jar\n");
  // The expected text shows the order: prepend option, .cp1 lines, JVM_CLASSPATH, .cp file, %CP%
  // arguments, ARCHIVE, .cp2 lines, append option. Option values gain quotes. List lines are
  // trimmed and blank ones skipped. Tripled quotes in an argument leave one pair.
  EXPECT_EQ(R"( -cp "pre.jar":x.jar:y.jar:jvm.jar:middle.jar:arg.jar:"q.jar":app.jar:last.jar:"post.jar")",
            build(R"(%CP%("arg.jar", """q.jar"""))", kCommandLineJvm, "app.jar"));
}

TEST_F(ClassPathTest, OptionsNotGivenAddNothing) {
  EXPECT_EQ(" -cp jvm.jar", build("%CP%()", kCommandLineJvm));
  // Without CLASSPATH_SEPARATOR or JVM_CLASSPATH only the prefix appears. Without a CLASSPATH tag
  // the whole expansion is empty.
  EXPECT_EQ("", build("%CP%()", {{"CLASSPATH", " -cp "}}));
}

TEST_F(ClassPathTest, OptionValueIsTakenLiterally) {
  settings().classPathPrepend = "@list.txt";
  writeBeside("list.txt", "never.jar");
  // A leading @ in an option is kept as text, so never.jar from list.txt does not appear.
  EXPECT_EQ(R"( -cp "@list.txt")", build("%CP%()", {{"CLASSPATH", " -cp "}}));
}

TEST_F(ClassPathTest, ItemsWithoutSeparatorRunTogether) {
  EXPECT_EQ(" -cp a.jarb.jar", build(R"(%CP%("a.jar", "b.jar"))", {{"CLASSPATH", " -cp "}}));
}

TEST_F(ClassPathTest, ArchiveMayCallFunctions) {
  // The ARCHIVE value is expanded as script text, and here %LAUNCHER_FILE%() gives the fixture's
  // /dist/setup.
  EXPECT_EQ(" -cp /dist/setup", build("%CP%()", {{"CLASSPATH", " -cp "}}, "%LAUNCHER_FILE%()"));
}

TEST_F(ClassPathTest, ListFileEntriesAndMissingListFile) {
  JvmDescriptor jvm = jvmOf({{"CLASSPATH_SEPARATOR", ";"}});
  writeBeside("list.txt", "a.jar\nb.jar");
  std::string cp;
  // Each entry is trimmed first. An @ entry adds each line of that file joined by the JVM's
  // separator, a blank entry adds nothing, and a missing list file logs a warning and adds
  // nothing.
  addClassPathEntry(jvm, cp, "  @" + scratch.file("list.txt") + " ");
  addClassPathEntry(jvm, cp, "  ");
  addClassPathEntry(jvm, cp, " c.jar ");
  addClassPathEntry(jvm, cp, "@" + scratch.file("missing.txt"));
  EXPECT_EQ("a.jar;b.jar;c.jar", cp);
  EXPECT_NE(std::string::npos, log().find("WARNING: Could not find the file " +
                                          scratch.file("missing.txt") +
                                          " while building the classpath.\n"));
}

// The arguments and ARCHIVE lose one quote at each end; the -cp:p and -cp:a items keep theirs.
TEST_F(ClassPathTest, EnvironmentFormStripsTheArgumentQuotes) {
  // The variable is cleared first so the check sees only what this build sets.
  setEnv("VD_CP_TEST", std::nullopt);
  settings().classPathPrepend = "pre.jar";
  settings().classPathAppend = "at@home/post.jar";
  const TagPairs jvm = {{"CLASSPATH", " -cp "},
                        {"CLASSPATH_SEPARATOR", ":"},
                        {"USE_CP_ENV_VAR", "1"},
                        {"CP_ENV_VAR", "VD_CP_TEST"}};
  // In the environment form %CP% expands to nothing, leaving "run ". The joined classpath goes
  // into the named variable and the log.
  EXPECT_EQ("run ", build(R"(run %CP%("""a b.jar"""))", jvm, "\"app.jar\""));
  const std::string expected = R"("pre.jar":a b.jar:app.jar:"at@home/post.jar")";
  EXPECT_EQ(expected, os::getEnvironmentVariable("VD_CP_TEST"));
  EXPECT_NE(std::string::npos, log().find("Set env var VD_CP_TEST to " + expected + "\n\n"));
}

TEST_F(ClassPathTest, EnvironmentFormWithoutVariableNameLogsAnError) {
  // Without CP_ENV_VAR the expansion is empty and an error is logged instead.
  EXPECT_EQ("", build(R"(%CP%("a.jar"))", {{"USE_CP_ENV_VAR", "1"}}));
  EXPECT_NE(std::string::npos,
            log().find("ERROR: If USE_CP_ENV_VAR is set to 1 in the jvm file, then the jvm file "
                       "should also define CP_ENV_VAR.\n"));
}

TEST_F(ClassPathTest, OnlyOneSelectsTheEnvironmentForm) {
  // Only the value "1" selects the environment form, so "true" keeps the command-line form, and
  // the argument keeps one quote pair.
  EXPECT_EQ(R"( -cp "a.jar")",
            build(R"(%CP%("""a.jar"""))", {{"CLASSPATH", " -cp "}, {"USE_CP_ENV_VAR", "true"}}));
}

TEST_F(ClassPathTest, StripQuotesRemovesOneAtEachEnd) {
  // One quote is removed from each end independently, so a lone quote becomes empty.
  EXPECT_EQ("a", stripQuotes("\"a\""));
  EXPECT_EQ("\"a\"", stripQuotes("\"\"a\"\""));
  EXPECT_EQ("a", stripQuotes("a\""));
  EXPECT_EQ("", stripQuotes("\""));
}

const TagPairs kPropertyJvm = {
    {"SYSTEM", " -D"}, {"SYSTEM_SEPARATOR", "="}, {"JVM_EXE", "bin/java"}, {"MAX", "64m"}};

TEST_F(ClassPathTest, RuntimeSystemPropertiesFromTheSpFile) {
  writeBeside("setup.sp", "a=b=c\nflag\n\n x = @JVM_EXE@ \n");
  // @JVM_EXE@ is replaced by the JVM's tag value. The line "flag" has no "=" and appears nowhere
  // in the output, and the later "=" in a=b=c stays part of the entry.
  EXPECT_EQ(" -Da=b=c  -Dx = bin/java", build("%RUNTIME_SYSTEMPROP%()", kPropertyJvm));
}

TEST_F(ClassPathTest, RuntimeJavaArgumentsFromTheJaFileThenRequired) {
  const TagPairs jvm = {{"MAX", "64m"}, {"REQ_JAVA_ARGS", "-server"}};
  // Without a .ja file only REQ_JAVA_ARGS appears, with a leading space. With one, its trimmed
  // non-blank lines come first, joined by spaces with @MAX@ substituted, and the required
  // arguments follow.
  EXPECT_EQ(" -server", build("%RUNTIME_JAVAARGS%()", jvm));
  writeBeside("setup.ja", "-Xmx@MAX@\n\n  -verbose\n");
  EXPECT_EQ("-Xmx64m -verbose -server", build("%RUNTIME_JAVAARGS%()", jvm));
  EXPECT_EQ("-Xmx64m -verbose", build("%RUNTIME_JAVAARGS%()", {{"MAX", "64m"}}));
}

TEST_F(ClassPathTest, OversizedSideFileIsAnError) {
  // 2 MiB exceeds the 1048576-byte limit, which raises a launch-script error naming the file.
  writeBeside("setup.ja", std::string(2 * 1024 * 1024, 'x'));
  std::optional<std::string> error = testing::errorOf([&] { build("%RUNTIME_JAVAARGS%()", {}); });
  ASSERT_TRUE(error);
  EXPECT_EQ("Launch script error: The file " + scratch.file("setup.ja") +
                " is larger than 1048576 bytes.",
            *error);
}

}  // namespace
}  // namespace vd
