/*
 * Runs launch script commands as real child processes through LaunchScript::execute. It checks the
 * child's working directory, captured output, log lines, exit code and environment. The fixture
 * writes a launcher file in scratch/bin whose trailing bytes carry a launcher kind, and unsets the
 * variables the tests read. Each run builds a fresh LaunchScript from a tag file and executes it
 * against one descriptor, whose SET_ENV_FOR_WIZARD entries include blank and nameless ones.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "launch/launch_script.h"
#include "launch_fixture.h"

namespace vd {
namespace {

using testing::jvmOf;
using testing::tagsOf;

class LaunchExecutionTest : public testing::LaunchTest {
 protected:
  LaunchExecutionTest() {
    std::filesystem::create_directories(scratch.file("bin"));
    setLauncherKind(1);
    setEnv("JAVA_HOME", std::nullopt);
    setEnv("PATH_EXTRA", std::nullopt);
    setEnv("FLAG", std::nullopt);
  }
  // A launcher file whose trailer carries `kind`, in its own directory.
  void setLauncherKind(int kind) {
    settings().launcherFile = scratch.file("bin/setup");
    // The first byte is the kind, followed by four zero bytes and a fixed four-byte tail; the
    // tests use kinds 0, 1 and 2.
    const char trailer[] = {static_cast<char>(kind), 0, 0, 0, 0, '\xCA', '\x82', '\xCA', '\x82'};
    testing::ScratchDirectory::write(settings().launcherFile, std::string(trailer, sizeof trailer));
  }
  // The script is kept in script_ so its captured output can be read after the run; the child's
  // exit code is returned.
  int run(TagFile script, const std::vector<std::string>& arguments = {}, bool console = false) {
    script_ = std::make_unique<LaunchScript>(script, context());
    return script_->execute(jvm, arguments, console);
  }

  // Once trimmed, the first entry sets PATH_EXTRA to C:\x and "FLAG" alone sets FLAG to empty; the
  // blank and nameless entries set nothing the tests read.
  JvmDescriptor jvm = jvmOf({{"JVM_HOME", "/opt/jre"},
                             {"SET_ENV_FOR_WIZARD", "  PATH_EXTRA = C:\\x  "},
                             {"SET_ENV_FOR_WIZARD", "FLAG"},
                             {"SET_ENV_FOR_WIZARD", "  "},
                             {"SET_ENV_FOR_WIZARD", "=nameless"}});
  std::unique_ptr<LaunchScript> script_;
};

TEST_F(LaunchExecutionTest, RunsInTheLauncherDirectoryAndLogsTheOutput) {
  TagFile script = tagsOf({{"COMMAND", R"(/bin/sh -c "pwd; echo oops >&2; exit 3")"}});
  // The child's exit code comes back from run, and its working directory is the launcher's
  // directory.
  EXPECT_EQ(3, run(script));
  std::string directory = scratch.file("bin");
  EXPECT_EQ(directory + "\n", script_->stdOut());
  EXPECT_EQ("oops\n", script_->stdErr());
  EXPECT_NE(std::string::npos,
            log().find("Executing launch script command: " + std::string(R"(/bin/sh -c "pwd; echo oops >&2; exit 3")") +
                       " in working directory " + directory + "\n"));
  EXPECT_NE(std::string::npos, log().find("Output from the launch script execution\nStdOut:\n" +
                                          directory + "\n\nErrOut:\noops\n\n"));
}

TEST_F(LaunchExecutionTest, CurrentDirectoryWhenNotAutomatic) {
  // AUTO_SET_WORKING_DIR=0 leaves the child in the test process's own current directory.
  TagFile script = tagsOf({{"COMMAND", R"(/bin/sh -c pwd)"}, {"AUTO_SET_WORKING_DIR", "0"}});
  run(script);
  EXPECT_EQ(std::filesystem::current_path().string() + "\n", script_->stdOut());
  EXPECT_NE(std::string::npos, log().find("/bin/sh -c pwd in current working directory\n"));
}

TEST_F(LaunchExecutionTest, ApplicationArgumentsArriveByteForByte) {
  TagFile script = tagsOf({{"COMMAND", R"(/bin/sh -c "printf '[%%s]' \"$@\"" sh)"}});
  run(script, {R"(say "hi")", R"(C:\My Dir\)", R"(a\\b)", "", R"(\"q\")", "x y"});
  // The child receives the original bytes. The log quotes an argument only when it is empty or
  // holds blanks or quotes, escapes inner quotes and doubles a trailing backslash.
  EXPECT_EQ(R"([say "hi"][C:\My Dir\][a\\b][][\"q\"][x y])", script_->stdOut());
  EXPECT_NE(std::string::npos, log().find(R"(sh "say \"hi\"" "C:\My Dir\\" "a\\b" "")"));
}

TEST_F(LaunchExecutionTest, SetsJavaHomeForTheChildOnly) {
  // JVM_HOME reaches the child as JAVA_HOME, and the parent's earlier value is put back after the
  // run.
  TagFile script = tagsOf({{"COMMAND", R"(/bin/sh -c "echo \"$JAVA_HOME\"")"}});
  run(script);
  EXPECT_EQ("/opt/jre\n", script_->stdOut());
  // A variable that was unset before is left set, empty.
  EXPECT_EQ("", os::getEnvironmentVariable("JAVA_HOME"));
  setEnv("JAVA_HOME", "/before");
  run(script);
  EXPECT_EQ("/before", os::getEnvironmentVariable("JAVA_HOME"));
}

// Kind 1 applies no wizard settings, while kinds 0 and 2 do, so the variables are unset and the
// fixture restarted before each kind.
TEST_F(LaunchExecutionTest, WizardEnvironmentOnlyForWizardKinds) {
  TagFile script = tagsOf({{"COMMAND", R"(/bin/sh -c "echo \"${PATH_EXTRA-unset}|${FLAG-unset}\"")"}});
  run(script);
  EXPECT_EQ("unset|unset\n", script_->stdOut());
  for (int kind : {0, 2}) {
    setEnv("PATH_EXTRA", std::nullopt);
    setEnv("FLAG", std::nullopt);
    startAfresh();
    setLauncherKind(kind);
    run(script);
    EXPECT_EQ("C:\\x|\n", script_->stdOut()) << kind;
  }
}

TEST_F(LaunchExecutionTest, ConsoleRunCapturesNothing) {
  TagFile script = tagsOf({{"COMMAND", R"(/bin/sh -c "exit 4")"}});
  // A console run, asked for by the argument or by DISPLAY_CONSOLE, still returns the exit code
  // but captures and logs no output.
  EXPECT_EQ(4, run(script, {}, true));
  script.set("DISPLAY_CONSOLE", "1");
  EXPECT_EQ(4, run(script));
  EXPECT_EQ(std::string::npos, log().find("Output from the launch script execution"));
}

TEST_F(LaunchExecutionTest, OutputAccumulatesOverRuns) {
  // One LaunchScript executed twice appends both outputs to the same buffer.
  LaunchScript script(R"(/bin/sh -c "echo run")", true, false, context());
  script.execute(jvm, {}, false);
  script.execute(jvm, {}, false);
  EXPECT_EQ("run\nrun\n", script.stdOut());
}

// The search goes on after a candidate that cannot start: its home must not stay behind
// for the children started after it.
TEST_F(LaunchExecutionTest, FailedStartPutsJavaHomeBack) {
  setEnv("JAVA_HOME", "/before");
  TagFile script = tagsOf({{"COMMAND", scratch.file("missing-program")}});
  // Starting a missing program reports an error, yet JAVA_HOME still returns to its earlier value.
  EXPECT_TRUE(testing::errorOf([&] { run(script); }));
  EXPECT_EQ("/before", os::getEnvironmentVariable("JAVA_HOME"));
}

}  // namespace
}  // namespace vd
