/*
 * Tests LauncherJvmCommands, which carries out the JVM commands, against a launcher archive built
 * for each test. A test writes that archive with useLauncher, calls one do* method on the run's
 * commands, and then checks three things: the variables the command fills (N1, S1, S2), the calls
 * recorded by the RecordingUi, and the log. The run's chooser returns `chosen` and counts its
 * calls, so a test can tell whether the user was asked. Outside Windows, shell scripts act as
 * java, the JVM installer and an embedded launcher.
 */
#include "launcher/launcher_jvm_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "archive_builder.h"
#include "instructions/variable_store.h"
#include "launch_fixture.h"
#include "launcher/launcher_run.h"
#include "os/files.h"
#include "os/process.h"
#include "recording_ui.h"
#include "ui/status.h"

namespace vd {
namespace {

using testing::ArchiveFile;
using testing::errorOf;
using testing::ScratchDirectory;
namespace fs = std::filesystem;

const std::string kSep(1, os::kPathSeparator);
// The text kMessageFile carries; tests expect it as the first message, shown before the user is
// asked to pick a JVM.
const std::string kNotFound = "No Java Runtime Environment (JRE) was found on this system.";
#ifdef _WIN32
// Path of the java executable relative to a JVM home. A picked file must end in exactly this, and
// it is saved as JVM_EXE.
const std::string kJavaExe = "bin\\java.exe";
#else
const std::string kJavaExe = "bin/java";
#endif

class JvmCommandsTest : public testing::LaunchTest {
 protected:
  JvmCommandsTest() {
    setProgressUi(&ui);
    settings().origLauncherFile = scratch.file("setup.exe");
  }
  // Clears the process-wide progress UI before `ui` is destroyed, so it never points at a dead
  // object.
  ~JvmCommandsTest() override { setProgressUi(nullptr); }

  // Makes a launcher of these files the running one and opens it with loading.
  void useLauncher(const std::vector<ArchiveFile>& files) {
    // The file must exist and settings must point at it before openArchive reads it, hence this
    // order.
    ScratchDirectory::write(launcher(), testing::buildLauncher(files).bytes);
    settings().launcherFile = launcher();
    run.openArchive(true);
  }
  std::string launcher() const { return scratch.file("launcher"); }
  std::string makeFile(const std::string& relative, const std::string& text = "") const {
    fs::path path = scratch.path() / relative;
    fs::create_directories(path.parent_path());
    ScratchDirectory::write(path.string(), text);
    return path.string();
  }
  bool logged(const std::string& text) const { return log().find(text) != std::string::npos; }
  std::vector<std::string> messages() const {
    std::vector<std::string> shown;
    // Keeps the argument of each showMessage call. "showMessage(" is 12 characters and the closing
    // parenthesis is the last one, so "showMessage(hi)" (15 characters) yields substr(12, 2),
    // which is "hi".
    for (const std::string& call : ui.calls)
      if (call.rfind("showMessage(", 0) == 0) shown.push_back(call.substr(12, call.size() - 13));
    return shown;
  }
  bool called(const std::string& call) const {
    return std::find(ui.calls.begin(), ui.calls.end(), call) != ui.calls.end();
  }
  // The run whose commands are tested, not the fixture's: its chooser answers `chosen`.
  LauncherSettings& settings() { return run.settings; }
  LauncherJvmCommands& commands() { return run.jvmCommands(); }
  void findJvm(bool showUi, bool showFailureMessage, const std::string& pick) {
    // Set before the call, because the run's chooser returns it when the command asks the user.
    chosen = pick;
    commands().doFindJvm(showUi, showFailureMessage);
  }
  void expectNoJvm() const {
    // A found JVM sets N1 to 1, S1 to its home and S2 to the saved jvm file's path; these are the
    // cleared values.
    EXPECT_EQ(0, getNumericVariable(1));
    EXPECT_EQ("", getStringVariable(1));
    EXPECT_EQ("", getStringVariable(2));
  }

  testing::RecordingUi ui;
  int choices = 0;
  std::string chosen;
  LauncherRun run{[this] {
    ++choices;
    return chosen;
  }};
};

// With this jvm file, the searches below find no JVM and fall back to the message and the chooser.
const ArchiveFile kJvmFile = {JvmFile, 1, "java.jvm",
                              "DESC: Some JVM\nJVM_EXE: bin/none\nJVM_PROPERTIES: a=1\n"};
const ArchiveFile kMessageFile = {JvmMessage, 8, "message.txt", "MESSAGE: " + kNotFound + "\n"};

TEST_F(JvmCommandsTest, FindJvmWithoutUiFindsNothingQuietly) {
  useLauncher({kJvmFile, kMessageFile});
  // A stale S1 is cleared, so the outputs are reset even when nothing is found.
  setStringVariable(1, "old");
  findJvm(false, false, "");
  expectNoJvm();
  EXPECT_TRUE(called("hideAfter(0)"));
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(0, choices);
  EXPECT_TRUE(logged("Finding a JVM\n"));
}

TEST_F(JvmCommandsTest, FindJvmAfterCancelAsksNothing) {
  useLauncher({kJvmFile, kMessageFile});
  // A pending cancel makes the search end without showing the message or calling the chooser.
  processWide().cancelRequested = true;
  findJvm(true, true, "");
  expectNoJvm();
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(0, choices);
}

TEST_F(JvmCommandsTest, APickedJavaExecutableBecomesTheJvmUnverified) {
  useLauncher({kJvmFile, kMessageFile});
  std::string home = scratch.file("jdk");
  // The home is the directory above bin, here scratch/jdk. The saved jvm file carries default
  // CLASSPATH, SYSTEM and SYSTEM_SEPARATOR values, names itself in JVM_FILE and has JVM_TEMP 0.
  findJvm(true, true, makeFile("jdk" + kSep + kJavaExe));
  EXPECT_EQ((std::vector<std::string>{kNotFound, messageText(kStrSelectJvm)}), messages());
  EXPECT_EQ(1, getNumericVariable(1));
  EXPECT_EQ(home, getStringVariable(1));
  TagFile saved(getStringVariable(2));
  EXPECT_EQ(home, saved.get("JVM_HOME"));
  EXPECT_EQ(kJavaExe, saved.get("JVM_EXE"));
  EXPECT_EQ(" -cp ", saved.get("CLASSPATH"));
  EXPECT_EQ(" -D", saved.get("SYSTEM"));
  EXPECT_EQ("=", saved.get("SYSTEM_SEPARATOR"));
  EXPECT_EQ(getStringVariable(2), saved.get("JVM_FILE"));
  EXPECT_EQ("0", saved.get("JVM_TEMP"));
  EXPECT_TRUE(logged("user selected JVM_HOME=" + home + "\n"));
}

TEST_F(JvmCommandsTest, APickedFileThatIsNotAJavaExecutableIsRejectedOnce) {
  useLauncher({kJvmFile});
  std::string upper = kJavaExe;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  // Each pick differs from kJavaExe in case, in suffix, in its parent directory's name or in
  // existing at all, and each must be refused.
  const std::string picks[] = {
      makeFile("a" + kSep + upper),
      makeFile("b" + kSep + kJavaExe + "w"),
      makeFile("c" + kSep + "my" + kJavaExe),
      scratch.file("missing") + kSep + kJavaExe,
  };
  for (const std::string& pick : picks) {
    // Cleared for each pick so that messages().back() comes from this call.
    ui.calls.clear();
    findJvm(false, true, pick);
    EXPECT_EQ(messageText(kStrSelectedFileInvalid), messages().back()) << pick;
    expectNoJvm();
  }
  ui.calls.clear();
  // An empty pick stands for a cancelled chooser: only the prompt is shown, with no invalid-file
  // message.
  findJvm(false, true, "");  // cancelled
  EXPECT_EQ(std::vector<std::string>{messageText(kStrSelectJvm)}, messages());
  expectNoJvm();
}

TEST_F(JvmCommandsTest, ASearchFailureIsLoggedShownAndRaisedAgain) {
  // An unknown registry hive in PLATFORM_HINT makes the search throw. The error is logged with the
  // select prompt before it, shown once, and rethrown before the chooser is asked.
  useLauncher({{JvmFile, 1, "bad.jvm", "JVM_EXE: x\nJVM_PROPERTIES: a=1\nPLATFORM_HINT: HKEY_BAD\\K\\V\n"}});
  std::optional<std::string> error = errorOf([&] { findJvm(false, true, ""); });
  ASSERT_TRUE(error);
  EXPECT_EQ("Invalid hive (HKEY_BAD) specified in platform hint (HKEY_BAD\\K\\V).", *error);
  std::string text = messageText(kStrSelectJvm) + " " + *error;
  EXPECT_TRUE(logged("ERROR: " + text + "\n"));
  EXPECT_EQ(std::vector<std::string>{text}, messages());
  EXPECT_EQ(0, choices);
}

TEST_F(JvmCommandsTest, InstallWithoutAnInstallerFailsBeforeChoosing) {
  useLauncher({kJvmFile});
  // Without a JvmInstaller entry the command throws before the folder chooser appears, and N1
  // stays 0.
  EXPECT_EQ(messageText(kStrNoJvmInstaller), errorOf([&] { commands().doInstallJvm(2); }));
  EXPECT_FALSE(called("chooseFolder"));
  EXPECT_EQ(0, getNumericVariable(1));
}

TEST_F(JvmCommandsTest, InstallIntoACancelledDestinationDoesNothing) {
  useLauncher({{JvmInstaller, 4, "setup", "never run"}});
  // An empty folder answer stands for a cancelled chooser; N1, set to 1 beforehand, is reset to 0.
  ui.folder = "";
  setNumericVariable(1, 1);
  commands().doInstallJvm(2);
  EXPECT_TRUE(called("chooseFolder"));
  EXPECT_EQ(0, getNumericVariable(1));
  EXPECT_EQ("", getStringVariable(1));
}

TEST_F(JvmCommandsTest, LaunchesNeedALaunchScriptAndAJvmFile) {
  useLauncher({kJvmFile, {LaunchScriptFile, 2, "launch.txt", "COMMAND: x\n"}});
  // Id 2 names the launch script, not a jvm file, and 99 names nothing. ILAUNCH returns -1 for
  // both and logs the error checked below.
  EXPECT_EQ(-1, commands().doILaunch(2, 0));
  EXPECT_EQ(-1, commands().doILaunch(99, 0));
  EXPECT_TRUE(logged("ERROR: Unable to launch the internal launch script with the internal JVM "
                     "file. Either the launch script or the JVM file is missing from the "
                     "launcher.\n"));
  // LAUNCH instead reads a jvm file from disk, and a missing one throws.
  EXPECT_EQ("Unable to load input file: " + scratch.file("none.jvm"),
            errorOf([&] { commands().doLaunch(scratch.file("none.jvm"), 0); }));
}

TEST_F(JvmCommandsTest, WithoutALaunchScriptLaunchReturnsAtOnce) {
  useLauncher({kJvmFile});
  // Without a launch script both return -1 before the jvm file is read, so the missing none.jvm
  // raises nothing here.
  EXPECT_EQ(-1, commands().doLaunch(scratch.file("none.jvm"), 0));
  EXPECT_EQ(-1, commands().doILaunch(1, 0));
}

TEST_F(JvmCommandsTest, VerifyNeedsTheIdOfAReadableJvmFile) {
  useLauncher({kJvmFile, {LaunchScriptFile, 2, "launch.txt", "COMMAND: x\n"},
               {ApplicationArchive, -3, "app.jar", "PK"}});
  // Only ids of JvmFile entries pass. A missing id and ids of other kinds, including a negative
  // one, each throw with their own message.
  EXPECT_EQ("Cannot verify jvm file at index 7 because it does not exist.",
            errorOf([&] { commands().doVerify(false, false, 7); }));
  EXPECT_EQ("To verify a JVM, use an index of a jvm file. The index passed in was 2 which "
            "corresponds to the file named launch.txt",
            errorOf([&] { commands().doVerify(false, false, 2); }));
  EXPECT_EQ("To verify a JVM, use an index of a jvm file. The index passed in was -3 which "
            "corresponds to the file named app.jar",
            errorOf([&] { commands().doVerify(false, false, -3); }));
}

TEST_F(JvmCommandsTest, AJvmThatDoesNotVerifyIsReportedAsInvalid) {
  useLauncher({kJvmFile});
  // A java home that does not exist fails verification. N1 drops to 0, and because
  // showFailureMessage is true, the invalid-JVM message is shown even without UI.
  settings().javaHome = scratch.file("nowhere");
  setNumericVariable(1, 1);
  commands().doVerify(false, true, 1);
  EXPECT_EQ(0, getNumericVariable(1));
  EXPECT_EQ(std::vector<std::string>{messageText(kStrInvalidJvm)}, messages());
  EXPECT_TRUE(logged("In VERIFY, the jvm is invalid.\n"));
}

TEST_F(JvmCommandsTest, AMissingEmbeddedLauncherIsLoggedAndTheProgramGoesOn) {
  useLauncher({kJvmFile});
  // Neither id names an entry; the failure is only logged and nothing throws.
  commands().doExecuteLauncher(99);
  commands().doExecuteLauncher(0);
  EXPECT_TRUE(logged("ERROR: Unable to execute the embedded launcher.\n"));
}

#ifndef _WIN32
// Shell scripts stand in for the programs the commands start.
class ScriptedCommandsTest : public JvmCommandsTest {
 protected:
  static std::string script(const std::string& body) { return "#!/bin/sh\n" + body; }
  // Waits up to ten seconds for a file that a program not waited for writes.
  static std::string awaitFile(const std::string& path) {
    // The script writes the .done marker last, so its presence means the file itself is complete.
    for (int i = 0; i < 200 && !fs::exists(path + ".done"); ++i) os::sleepMilliseconds(50);
    return ScratchDirectory::read(path);
  }
  // A JVM home whose java prints "1739021872" and the values of java.properties beside it,
  // or, for another class, its arguments, one per line in brackets, and exits with 42.
  std::string scriptedJdk(const std::string& name) {
    // " $* " pads the joined arguments, so the pattern matches Verify as a whole word anywhere
    // among them.
    std::string java = makeFile(name + "/bin/java",
                                script("d=$(dirname \"$0\")\n"
                                       "case \" $* \" in *\" Verify \"*)\n"
                                       "  echo 1739021872; cat \"$d/java.properties\"; exit 0;;\n"
                                       "esac\n"
                                       "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done\n"
                                       "echo oops >&2\n"
                                       "exit 42\n"));
    // owner_all replaces the permissions so the owner can execute the script.
    fs::permissions(java, fs::perms::owner_all);
    makeFile(name + "/bin/java.properties", "17.0.2\n");
    return scratch.file(name);
  }
};

const ArchiveFile kVerifyJar = {VerifyArchive, 5, "Verify.jar", "not really a jar"};

TEST_F(ScriptedCommandsTest, FindJvmVerifiesAPathHintAndSavesAJvmFile) {
  std::string home = scriptedJdk("jdk");
  useLauncher({{JvmFile, 1, "java.jvm",
                "DESC: Java 17\nJVM_EXE: bin/java\nJVM_PROPERTIES: java.version=17...\n"
                "PATH_HINT: jdk\nCLASSPATH: \" -cp \"\n"},
               kVerifyJar});
  // With origLauncherFile in the scratch directory, PATH_HINT "jdk" resolves to scratch/jdk
  // without asking the user, and the saved file records JVM_TEMP 1.
  settings().origLauncherFile = launcher();
  findJvm(true, true, "");
  EXPECT_EQ(0, choices);
  EXPECT_EQ(1, getNumericVariable(1));
  EXPECT_EQ(home, getStringVariable(1));
  TagFile saved(getStringVariable(2));
  EXPECT_EQ(home, saved.get("JVM_HOME"));
  EXPECT_EQ("1", saved.get("JVM_TEMP"));  // found beside the launcher
  EXPECT_EQ("Java 17", saved.get("DESC"));
  EXPECT_TRUE(logged("Matching JVM home is " + home + "\n"));
  EXPECT_TRUE(logged("Matching JVM file is " + getStringVariable(2) + "\n"));
}

TEST_F(ScriptedCommandsTest, LaunchRunsTheScriptForTheJvmFileAndKeepsItsOutput) {
  std::string home = scriptedJdk("jdk");
  // The doubled quotes inside the quoted COMMAND value leave one quoted program path, built from
  // the jvm file's @JVM_HOME@ and @JVM_EXE@.
  useLauncher({{LaunchScriptFile, 2, "launch.txt", "COMMAND: \"\"\"@JVM_HOME@/@JVM_EXE@\"\" Main\"\n"},
               {JvmFile, 3, "java.jvm", "JVM_EXE: bin/java\nJVM_HOME: " + home + "\n"}});
  std::string jvmFile = makeFile("saved.jvm", "JVM_EXE: bin/java\nJVM_HOME: " + home + "\n");
  // Each application argument must arrive whole, after the command's own Main, with its space,
  // quotes or trailing backslash intact.
  settings().applicationArgs = {"two words", "say \"hi\"", "C:\\dir\\"};
  // 42 is the scripted java's exit code, returned as the launch result; the script's stdout and
  // stderr are kept in run.lastLaunch.
  EXPECT_EQ(42, commands().doLaunch(jvmFile, 0));
  EXPECT_TRUE(called("hideAfter(0)"));
  EXPECT_EQ("[Main]\n[two words]\n[say \"hi\"]\n[C:\\dir\\]\n",
            run.lastLaunch.standardOutput);
  EXPECT_EQ("oops\n", run.lastLaunch.standardError);

  ui.calls.clear();
  // ILAUNCH takes the jvm file by id, here 3, and passes its seconds, here 5, on to hideAfter.
  EXPECT_EQ(42, commands().doILaunch(3, 5));
  EXPECT_TRUE(called("hideAfter(5)"));
  EXPECT_TRUE(called("setStatus(Running Vandrel Wizard...)"));
}

TEST_F(ScriptedCommandsTest, VerifyChecksTheJvmFileAtTheGivenHome) {
  std::string home = scriptedJdk("jdk");
  useLauncher({{JvmFile, 1, "java.jvm",
                "DESC: Java 17\nJVM_EXE: bin/java\nJVM_PROPERTIES: java.version=17...\n"
                "JVM_HOME: /elsewhere\nCLASSPATH: \" -cp \"\n"},
               kVerifyJar});
  // javaHome overrides the jvm file's /elsewhere. After verifying, the archive entry's JVM_HOME is
  // rewritten to the verified home.
  settings().javaHome = home;
  commands().doVerify(true, true, 1);
  EXPECT_EQ(1, getNumericVariable(1));
  EXPECT_EQ(home, getStringVariable(1));
  EXPECT_EQ(home, run.archive.entryById(1)->content->get("JVM_HOME"));
  EXPECT_TRUE(logged("After VERIFY, the jvm home is " + home + "\n"));

  settings().javaHome.clear();  // the jvm file's own home, now the one verified
  setNumericVariable(1, 0);
  // With both flags off, the entry's rewritten home verifies again and sets N1 back to 1.
  commands().doVerify(false, false, 1);
  EXPECT_EQ(1, getNumericVariable(1));
}

TEST_F(ScriptedCommandsTest, InstallRunsTheInstallerInItsDestinationAndCompletesItsJvmFile) {
  useLauncher({{JvmInstaller, 4, "setup",
                script("pwd > installed_in\nprintf 'DESC: Bundled\\nJVM_EXE: bin/java\\n' > jvm\n")}});
  std::string destination = scratch.file("chosen dir");
  fs::create_directories(destination);
  ui.folder = destination;
  // The installer runs with the destination as its working directory and writes a bare jvm file
  // there. The command then adds JVM_HOME, JVM_FILE and JVM_TEMP, stores the file's path in S1,
  // and removes the installer.
  commands().doInstallJvm(2);
  EXPECT_EQ(1, getNumericVariable(1));
  std::string jvmFile = destination + "/jvm";
  EXPECT_EQ(jvmFile, getStringVariable(1));
  TagFile installed(jvmFile);
  EXPECT_EQ("Bundled", installed.get("DESC"));
  EXPECT_EQ(destination, installed.get("JVM_HOME"));
  EXPECT_EQ(jvmFile, installed.get("JVM_FILE"));
  EXPECT_EQ("1", installed.get("JVM_TEMP"));
  // Compared with fs::canonical, because the directory pwd prints may differ from the unresolved
  // path.
  EXPECT_EQ(fs::canonical(destination).string() + "\n",
            ScratchDirectory::read(destination + "/installed_in"));
  EXPECT_FALSE(fs::exists(destination + "/setup"));
  EXPECT_TRUE(called("setStatus(Preparing Java(tm) Virtual Machine...)"));
}

TEST_F(ScriptedCommandsTest, AnInstallerThatLeavesNoJvmFileIsAnError) {
  useLauncher({{JvmInstaller, 4, "setup", script("exit 3\n")}});
  // Exit code 3 leaves no jvm file, so the command logs the error rather than throwing, and N1 and
  // S1 stay cleared.
  commands().doInstallJvm(0);
  EXPECT_EQ(0, getNumericVariable(1));
  EXPECT_EQ("", getStringVariable(1));
  EXPECT_TRUE(logged("ERROR: Invalid bundled JVM. Missing 'jvm' file.\n"));
}

TEST_F(ScriptedCommandsTest, AnEmbeddedLauncherGetsEveryArgumentBack) {
  std::string record = scratch.file("nested_args");
  useLauncher({{JvmFile, 1, "java.jvm", "JVM_EXE: x\n"},
               {EmbeddedLauncher, 7, "nested",
                script("for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" + record +
                       "'\npwd > '" + record + ".dir'\ntouch '" + record + ".done'\n")}});
  // Arguments with spaces, quotes, a trailing backslash, no text at all and a tab must each reach
  // the embedded launcher unchanged.
  settings().commandLineArgs = {"-a", "b c", "say \"hi\"", "C:\\dir\\", "", "tab\there"};
  commands().doExecuteLauncher(1);
  std::string args = awaitFile(record);
  // The embedded launcher first gets -vd:orig and the running launcher's path, then the
  // command-line arguments.
  EXPECT_EQ("[-vd:orig]\n[" + launcher() + "]\n[-a]\n[b c]\n[say \"hi\"]\n[C:\\dir\\]\n[]\n"
            "[tab\there]\n",
            args);
  // The launcher's directory outlives the run: the launcher removes itself.
  std::string directory = ScratchDirectory::read(record + ".dir");
  // Drops the newline that pwd printed.
  directory.pop_back();
  cleanupTempFiles();
  EXPECT_TRUE(fs::exists(directory + "/nested"));
  fs::remove_all(directory);
}
#endif

}  // namespace
}  // namespace vd
