// vdpack's checks before it writes: each finds its mistake by file and line, and nothing is
// written then; the demo's files pass without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/file_index.h"
#include "launcher_index.h"
#include "pack_check.h"
#include "pack_plan.h"
#include "pack_writer.h"
#include "scratch_directory.h"

namespace vd::pack {
namespace {

using testing::ScratchDirectory;

const std::string kProgram =
    "INSTRUCTIONS:\n"
    "FIND_JVM 0 0\n"
    "JMP0 @N1@ NO_JVM\n"
    "LAUNCH @S2@ 0\n"
    "GOTO END\n"
    ":NO_JVM\n"
    "ILAUNCH 99 0\n"
    ":END\n"
    "/:\n";
const std::string kLinuxJvm =
    "DESC: Java 17\nJVM_EXE: bin/java\nJVM_PROPERTIES: java.specification.version=[17,)\n"
    "PATH_HINT: /usr/lib/jvm/*\nCLASSPATH: \" -cp \"\nCLASSPATH_SEPARATOR: :\n";
const std::string kWindowsJvm =
    "DESC: Java 17\nJVM_EXE: bin\\java.exe\nJVM_PROPERTIES: java.specification.version=17\n"
    "PLATFORM_HINT: \\HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\JDK\\*\\JavaHome\n"
    "PATH_HINT: \\Program Files\\Java\\*\nCLASSPATH: \" -cp \"\nCLASSPATH_SEPARATOR: ;\n";
const std::string kLaunch =
    "DISPLAY_CONSOLE: 1\n"
    "COMMAND: \"\"\"@JVM_HOME@/@JVM_EXE@\"\" %CP%(\"\"\"\"\"\"%APPLICATION_ARCHIVE%()\"\"\"\"\"\") "
    "Main \"\n";

// The start of an executable of each platform, as far as the checks read it.
std::string elfStub() {
  // Seven bytes of ELF identification (magic, 64-bit class, little endian, version 1) padded with
  // zeros to 64 bytes, the size of an ELF64 header.
  return std::string(
             "\x7F"
             "ELF\x02\x01\x01",
             7) +
         std::string(57, '\0');
}
// Builds a 0x200-byte PE image whose machine and subsystem fields are the only parts the caller
// chooses. The machine and subsystem pair selects the launcher name in the messages: kAmd64 with
// kGui gives win64, kI386 with kGui gives win32, and kAmd64 with kConsole gives win64-console.
std::string peStub(uint16_t machine, uint16_t subsystem) {
  std::string bytes(0x200, '\0');
  bytes[0] = 'M';
  bytes[1] = 'Z';
  // The DOS header's pointer at 0x3C places the PE header at 0x80.
  bytes[0x3C] = static_cast<char>(0x80);
  bytes.replace(0x80, 4, std::string("PE\0\0", 4));
  // The machine field is stored little endian right after the four-byte "PE\0\0" signature.
  bytes[0x84] = static_cast<char>(machine & 0xFF);
  bytes[0x85] = static_cast<char>(machine >> 8);
  // 0x80 + 4 + 20 + 68 = 0xDC: past the signature and the 20-byte COFF header, the subsystem sits
  // at offset 68 of the optional header. Only its low byte is written, which is enough for 2 and
  // 3.
  bytes[0x80 + 4 + 20 + 68] = static_cast<char>(subsystem);
  return bytes;
}

// One launcher's files in a scratch directory: a program, a jvm file, a launch script and a
// verification archive, each replaceable, packed onto a stub of a chosen platform.
class PackCheckTest : public ::testing::Test {
 protected:
  // Ids 0, 1, 2 and 5, in this order. The order is the archive order that EXECUTE_LAUNCHER
  // positions count, so position 1 is java.jvm, and the four files give "there are 4 files".
  void SetUp() override {
    files_ = {{Instructions, 0, "program.tag", kProgram},
              {JvmFile, 1, "java.jvm", kLinuxJvm},
              {LaunchScriptFile, 2, "launch.tag", kLaunch},
              {VerifyArchive, 5, "Verify.jar", "PK"}};
    // An ELF stub makes this the "linux launcher" that the baseline messages name.
    stub_ = elfStub();
  }

  // One embedded file as the fixture keeps it. plan() writes content to a scratch file called name
  // and gives the entry that same name.
  struct File {
    int type;
    int32_t id;
    std::string name;
    std::string content;
  };

  // Finds the file by name or appends a ClassPathArchive with empty content and id 100 plus the
  // current count; with the four baseline files a new one gets id 104. The returned reference
  // points into files_ and is used before anything else is appended.
  File& file(const std::string& name) {
    for (File& f : files_)
      if (f.name == name) return f;
    files_.push_back({ClassPathArchive, 100 + static_cast<int32_t>(files_.size()), name, ""});
    return files_.back();
  }
  // Drops every file with that name; an empty content in a Change means this removal.
  void remove(const std::string& name) {
    std::erase_if(files_, [&](const File& f) { return f.name == name; });
  }

  // Rewrites the stub and every file on each call. Changes made to files_ or stub_ after an
  // earlier plan() therefore reach the next one, and the output path is always the scratch file
  // "out".
  PackPlan plan() {
    PackPlan plan;
    plan.stub = scratch_.file("stub");
    plan.out = scratch_.file("out");
    ScratchDirectory::write(plan.stub, stub_);
    for (const File& f : files_) {
      ScratchDirectory::write(scratch_.file(f.name), f.content);
      plan.files.push_back({f.type, f.id, scratch_.file(f.name), f.name});
    }
    return plan;
  }

  // Cuts every occurrence of the scratch directory plus "/" so that messages compare as bare
  // names; "<scratch>/no/such/out" becomes "no/such/out". The search starts again from the front
  // after each replacement.
  std::string withDir(std::string text) const {
    const std::string dir = scratch_.path().string() + "/";
    for (size_t at; (at = text.find(dir)) != std::string::npos;) text.replace(at, dir.size(), "");
    return text;
  }

  // The error writeLauncher raises (files named without the scratch directory), "" when it
  // writes; an error must leave no output behind.
  std::string errorOf() {
    // Clears any earlier output so that the existence checks below see only what this call left.
    std::filesystem::remove(scratch_.file("out"));
    try {
      writeLauncher(plan(), nullptr);
      return std::string();
    } catch (const UsageError& e) {
      // On a UsageError, neither the output nor its ".vdpack-part" file may exist.
      EXPECT_FALSE(std::filesystem::exists(scratch_.file("out"))) << e.message();
      EXPECT_FALSE(std::filesystem::exists(scratch_.file("out.vdpack-part")));
      return withDir(e.message());
    }
  }

  // Runs only checkPlan, so warnings are collected without writing an output file.
  std::vector<std::string> warningsOf() {
    std::vector<std::string> warnings = checkPlan(plan());
    for (std::string& warning : warnings) warning = withDir(warning);
    return warnings;
  }

  ScratchDirectory scratch_;
  std::vector<File> files_;
  std::string stub_;
};

// "stub" replaces the stub bytes, an empty content removes the named file, and any other name is
// created or overwritten with the content.
struct Change {
  const char* file;  // "stub" for the stub
  std::string content;
};

struct Case {
  const char* what;
  std::vector<Change> changes;
  const char* expected;
};

// PE machine codes for x86-64 and i386, and the subsystem values for a Windows GUI and a Windows
// console program.
const uint16_t kAmd64 = 0x8664, kI386 = 0x14C, kGui = 2, kConsole = 3;

std::string program(const std::string& lines) { return "INSTRUCTIONS:\n" + lines + "/:\n"; }
std::string launch(const std::string& command) { return "COMMAND: \"" + command + "\"\n"; }

// Built once and reused. Each case is applied to a fresh copy of the baseline, so a case lists
// only what differs from it.
const std::vector<Case>& errorCases() {
  static const std::vector<Case> cases = {
      {"tag syntax",
       {{"java.jvm", "DESC: x\nJVM_EXE bin/java\n"}},
       "java.jvm:2: Missing colon at the end of the tag name."},
      {"unclosed block",
       {{"launch.tag", "COMMAND:\n  x\n"}},
       "launch.tag:1: Missing /: tag completer."},
      {"message file syntax",
       {{"message.txt", "MESSAGE no colon\n"}},
       "message.txt:1: Missing colon at the end of the tag name."},
      {"no program",
       {{"program.tag", "DESC: x\n"}},
       "program.tag: has no INSTRUCTIONS block: the launcher would have no program to run"},
      {"unknown command",
       {{"program.tag", program("// fine\nfind_jvm 0 0\n")}},
       "program.tag:3: Invalid command (find_jvm): the commands are FIND_JVM, GOTO, ILAUNCH, "
       "INITIALIZE_UI, INSTALL_JVM, JMP0, LAUNCH, SET, VERIFY, EXECUTE_LAUNCHER (upper case), "
       "\"// text\" is a comment and \":NAME\" a label"},
      {"comment without a blank",
       {{"program.tag", program("//x\n")}},
       "program.tag:2: Invalid command (//x): the commands are FIND_JVM, GOTO, ILAUNCH, "
       "INITIALIZE_UI, INSTALL_JVM, JMP0, LAUNCH, SET, VERIFY, EXECUTE_LAUNCHER (upper case), "
       "\"// text\" is a comment and \":NAME\" a label"},
      {"missing argument",
       {{"program.tag", program("GOTO\n")}},
       "program.tag:2: The GOTO command requires a label as its only argument."},
      {"missing seconds",
       {{"program.tag", program("LAUNCH \"my jvm\"\n")}},
       "program.tag:2: The second argument to LAUNCH should be the number of seconds to "
       "display the UI during the launch."},
      {"unclosed file name",
       {{"program.tag", program("LAUNCH \"my jvm 0\n")}},
       "program.tag:2: Expected ending quote in \"my jvm 0:  Invalid jvm file name specified "
       "in LAUNCH."},
      {"boolean",
       {{"program.tag", program("FIND_JVM 2 0\n")}},
       "program.tag:2: Invalid boolean value (2) in FIND_JVM"},
      {"number",
       {{"program.tag", program("INSTALL_JVM x\n")}},
       "program.tag:2: Invalid numeric expression (x) in INSTALL_JVM"},
      {"mode",
       {{"program.tag", program("INSTALL_JVM 3\n")}},
       "program.tag:2: The first argument to INSTALL_JVM should be a 0, 1 or 2."},
      {"seconds",
       {{"program.tag", program("ILAUNCH 1 99999\n")}},
       "program.tag:2: Invalid numeric expression (99999) in ILAUNCH"},
      {"variable",
       {{"program.tag", program("JMP0 @N6@ END\n:END\n")}},
       "program.tag:2: Variable number is invalid (6) in JMP0"},
      {"lone @",
       {{"program.tag", program("LAUNCH @S2 0\n")}},
       "program.tag:2: Invalid variable specification. in LAUNCH"},
      {"SET without =",
       {{"program.tag", program("SET N1 5\n")}},
       "program.tag:2: SET statement is missing =."},
      {"SET of a number",
       {{"program.tag", program("SET N1 = abc\n")}},
       "program.tag:2: Invalid value specified for SET command Invalid numeric expression in abc"},
      {"SET target",
       {{"program.tag", program("SET X1 = 1\n")}},
       "program.tag:2: Invalid variable specified on left hand side of SET statement. Invalid "
       "variable reference (X1). Must use N or S as the variable type, e.g. N2 or S1."},
      {"GOTO label",
       {{"program.tag", program("GOTO NOWHERE\n:NOWHER\n")}},
       "program.tag:2: Label not found (NOWHERE): no line \":NOWHERE\""},
      {"JMP0 label",
       {{"program.tag", program("FIND_JVM 0 0\nJMP0 1 NOWHERE\n")}},
       "program.tag:3: Label not found (NOWHERE): no line \":NOWHERE\" (the launcher stops "
       "there only when the jump is taken)"},
      {"VERIFY of a missing id",
       {{"program.tag", program("VERIFY 0 0 7\n")}},
       "program.tag:2: VERIFY names the file id 7, which no embedded file has: the launcher "
       "stops with \"Cannot verify jvm file at index 7 because it does not exist.\""},
      {"VERIFY of another type",
       {{"program.tag", program("VERIFY 0 0 2\n")}},
       "program.tag:2: VERIFY: the file id 2 is the LaunchScriptFile launch.tag, not a JvmFile"},
      {"ILAUNCH of another type",
       {{"program.tag", program("ILAUNCH 5 0\n")}},
       "program.tag:2: ILAUNCH: the file id 5 is the VerifyArchive Verify.jar, not a JvmFile"},
      {"EXECUTE_LAUNCHER past the end",
       {{"program.tag", program("EXECUTE_LAUNCHER 4\n")}},
       "program.tag:2: EXECUTE_LAUNCHER 4: the launcher holds no file at position 4 (positions "
       "count from 0 in archive order, and there are 4 files)"},
      {"EXECUTE_LAUNCHER of another type",
       {{"program.tag", program("EXECUTE_LAUNCHER 1\n")}},
       "program.tag:2: EXECUTE_LAUNCHER 1: the file at position 1 is the JvmFile java.jvm, not "
       "an EmbeddedLauncher"},
      {"CONSOLE",
       {{"program.tag", "CONSOLE: yes\n" + kProgram}},
       "program.tag:1: CONSOLE must be 0 or 1, not \"yes\""},
      {"no verification archive",
       {{"Verify.jar", ""}, {"program.tag", program("INITIALIZE_UI\nFIND_JVM 1 1\n")}},
       "program.tag:3: FIND_JVM and VERIFY prove a JVM with the verification class, and the "
       "launcher holds no VerifyArchive (type 5): no JVM would ever pass"},
      {"no COMMAND",
       {{"launch.tag", "DISPLAY_CONSOLE: 1\n"}},
       "launch.tag: has no COMMAND: the launch script's command line is what starts the "
       "application"},
      {"unknown function",
       {{"launch.tag", launch("java %CLASSPATH%() Main")}},
       "launch.tag:1: COMMAND: Invalid function name (CLASSPATH). The functions are %REPLACE%, "
       "%RUNTIME_SYSTEMPROP%, %RUNTIME_JAVAARGS%, %SYSTEMPROP%, %CP%, %IF_EXISTS%, "
       "%LAUNCHER_FILE%, %LAUNCHER_DIR%, %APPLICATION_ARCHIVE%, %TEMP_DIR%"},
      {"unquoted argument",
       {{"launch.tag", "\n" + launch("java %CP%(app.jar) Main")}},
       "launch.tag:2: COMMAND, %CP%: Expected string arg. (near character 10)"},
      {"no parenthesis",
       {{"launch.tag", launch("java %TEMP_DIR% Main")}},
       "launch.tag:1: COMMAND, %TEMP_DIR%: Expected left parenthesis. (near character 15)"},
      {"unclosed list",
       {{"launch.tag", launch("java %CP%(\"\"a\"\" \"\"b\"\") Main")}},
       "launch.tag:1: COMMAND, %CP%: Expected right parenthesis. (near character 13)"},
      {"argument count",
       {{"launch.tag", launch("java %SYSTEMPROP%(\"\"a\"\") Main")}},
       "launch.tag:1: COMMAND: SYSTEMPROP function requires 2 arguments."},
      {"function inside an argument",
       {{"launch.tag", launch("java %CP%(\"\"%TMP_DIR%()\"\") Main")}},
       "launch.tag:1: the argument \"%TMP_DIR%()\" of %CP%: Invalid function name (TMP_DIR). "
       "The functions are %REPLACE%, %RUNTIME_SYSTEMPROP%, %RUNTIME_JAVAARGS%, %SYSTEMPROP%, "
       "%CP%, %IF_EXISTS%, %LAUNCHER_FILE%, %LAUNCHER_DIR%, %APPLICATION_ARCHIVE%, %TEMP_DIR%"},
      {"odd quotes",
       {{"launch.tag", launch("\"\"@JVM_HOME@/@JVM_EXE@ Main")}},
       "launch.tag:1: COMMAND has an odd number of double quotes outside function calls: the "
       "command line would not split into the arguments meant"},
      {"no JVM_EXE",
       {{"java.jvm", "DESC: x\nJVM_PROPERTIES: a=b\nCLASSPATH: \" -cp \"\n"}},
       "java.jvm: has no JVM_EXE: the launcher can never find this JVM's java"},
      {"Windows JVM_EXE on Linux",
       {{"java.jvm", kWindowsJvm}},
       "java.jvm:2: JVM_EXE bin\\java.exe is a Windows path, and the linux launcher runs on "
       "Linux: write bin/java"},
      {"Linux JVM_EXE on Windows",
       {{"stub", peStub(kAmd64, kGui)}},
       "java.jvm:2: JVM_EXE bin/java is no Windows program, and the win64 launcher runs on "
       "Windows: write bin\\java.exe"},
      {"unknown hive",
       {{"stub", peStub(kI386, kGui)},
        {"java.jvm", kWindowsJvm + "PLATFORM_HINT: HKLM\\SOFTWARE\\Java\\Home\n"}},
       "java.jvm:8: PLATFORM_HINT HKLM\\SOFTWARE\\Java\\Home starts with the unknown hive "
       "\"HKLM\" (HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER, HKEY_USERS, HKEY_CLASSES_ROOT or "
       "HKEY_CURRENT_CONFIG): it ends the whole search"},
      {"no JVM_PROPERTIES",
       {{"java.jvm", "JVM_EXE: bin/java\nCLASSPATH: \" -cp \"\n"}},
       "java.jvm: has no JVM_PROPERTIES: the launcher never searches nor verifies this JVM "
       "(FIND_JVM or VERIFY at program.tag:2)"},
      {"property without =",
       {{"java.jvm", kLinuxJvm + "JVM_PROPERTIES:\n  a=b\n  java.version\n/:\n"}},
       "java.jvm:9: JVM_PROPERTIES \"java.version\" is not NAME=VALUE: the launcher skips it"},
      {"malformed range",
       {{"java.jvm", kLinuxJvm + "JVM_PROPERTIES: java.specification.version=[11\n"}},
       "java.jvm:7: the version range [11 is malformed (forms: [a,b] [a,b) (a,b] (a,b) [a,) "
       "(a,) (,b] (,b) [a], several joined by commas; bounds are numbers such as 1.8 or 17)"},
      {"no CLASSPATH for FIND_JVM",
       {{"java.jvm", "JVM_EXE: bin/java\nJVM_PROPERTIES: a=b\n"}},
       "java.jvm: has no CLASSPATH (such as \" -cp \"): the verification class cannot reach "
       "java, so FIND_JVM or VERIFY (program.tag:2) can never prove this JVM"},
  };
  return cases;
}

// Every error case must produce exactly its message and leave no output file, a check done inside
// errorOf.
TEST_F(PackCheckTest, NamesTheFileAndLineOfEveryMistakeAndWritesNothing) {
  const auto baseFiles = files_;
  for (const Case& c : errorCases()) {
    // Restores the baseline files and the ELF stub so that no case inherits the changes of the one
    // before it.
    files_ = baseFiles;
    stub_ = elfStub();
    for (const Change& change : c.changes) {
      if (std::string(change.file) == "stub") {
        stub_ = change.content;
      } else if (change.content.empty()) {
        remove(change.file);
      } else {
        File& f = file(change.file);
        f.content = change.content;
        // file() creates message.txt as a ClassPathArchive; retyping it JvmMessage makes it the
        // message file whose tag syntax the "message file syntax" case expects to be checked.
        if (f.name == "message.txt") f.type = JvmMessage;
      }
    }
    // An empty string here would mean writeLauncher succeeded, which fails the comparison and
    // names the case.
    EXPECT_EQ(c.expected, errorOf()) << c.what;
  }
}

// Warning cases: the plan is valid, and checkPlan returns the listed warnings in order. An empty
// list means that combination draws no warning.
TEST_F(PackCheckTest, WarnsOfWhatWorksOtherwiseThanMeant) {
  struct WarningCase {
    const char* what;
    std::vector<Change> changes;
    std::vector<std::string> expected;
  };
  // "console tool with CONSOLE: 1" repeats the GUI-launcher case with CONSOLE: 1 in the program
  // and expects no warning, so that tag silences it.
  const std::vector<WarningCase> cases = {
      {"registry hint on Linux",
       {{"java.jvm", kLinuxJvm + "PLATFORM_HINT: \\HKEY_CURRENT_USER\\Environment\\JAVA_HOME\n"}},
       {"java.jvm:7: warning: PLATFORM_HINT names the Windows registry, which the linux launcher "
        "does not have: each only logs a warning"}},
      {"Windows path hint on Linux",
       {{"java.jvm", kLinuxJvm + "PATH_HINT:\n  /opt/jdk\n  \\Java\\jdk\n/:\n"}},
       {"java.jvm:9: warning: PATH_HINT \\Java\\jdk is a Windows path: on Linux it names nothing"}},
      {"Linux path hint on Windows",
       {{"stub", peStub(kAmd64, kGui)},
        {"java.jvm", kWindowsJvm + "PATH_HINT: /usr/lib/jvm/jdk\n"}},
       {"java.jvm:8: warning: PATH_HINT /usr/lib/jvm/jdk is a Linux path: on Windows it counts "
        "from the launcher's directory"}},
      {"javaw in a console launcher",
       {{"stub", peStub(kAmd64, kConsole)},
        {"java.jvm", kWindowsJvm},
        {"launch.tag", launch("\"\"@JVM_HOME@\\bin\\javaw.exe\"\" %CP%() Main")}},
       {"launch.tag:1: warning: a console launcher (win64-console) starting javaw: the "
        "application gets no console and its output is lost; start java.exe, or pack with the "
        "GUI launcher"}},
      {"console tool in a GUI launcher",
       {{"stub", peStub(kI386, kGui)},
        {"java.jvm", kWindowsJvm},
        {"launch.tag", "AUTO_SET_WORKING_DIR: 0\n" + kLaunch}},
       {"launch.tag:2: warning: a console tool's launch script (DISPLAY_CONSOLE: 1, "
        "AUTO_SET_WORKING_DIR: 0) in the GUI launcher win32: the tool gets a console window of "
        "its own, not the caller's; pack it with the console launcher (win32-console)"}},
      {"console tool with CONSOLE: 1",
       {{"stub", peStub(kI386, kGui)},
        {"java.jvm", kWindowsJvm},
        {"program.tag", "CONSOLE: 1\n" + kProgram},
        {"launch.tag", "AUTO_SET_WORKING_DIR: 0\n" + kLaunch}},
       {}},
      {"no CLASSPATH for %CP%",
       {{"program.tag", program("ILAUNCH 1 0\n")},
        {"java.jvm", "JVM_HOME: /jdk\nJVM_EXE: bin/java\n"}},
       {"java.jvm: warning: has no CLASSPATH (such as \" -cp \"): %CP% writes nothing for this "
        "JVM, and the application starts without its class path"}},
      {"label line with more",
       {{"program.tag", program("GOTO END\n:END now\n:END\n")}},
       {"program.tag:3: warning: the label line \":END now\" holds more than its label: GOTO "
        "and JMP0 cannot jump to it"}},
      {"words after the arguments",
       {{"program.tag", program("INITIALIZE_UI please\nINSTALL_JVM 1 now\n")}},
       {"program.tag:3: warning: INSTALL_JVM ignores what follows its arguments: \"now\""}},
      {"no launch script",
       {{"launch.tag", ""}},
       {"program.tag:4: warning: LAUNCH needs a launch script, and the launcher holds none "
        "(LaunchScriptFile, type 2): it launches nothing unless an input file names one"}},
      {"second launch script",
       {{"second.tag", kLaunch}},
       {"second.tag: warning: is not used: the launcher takes the first launch script, "
        "launch.tag"}},
      {"not a number",
       {{"launch.tag", "DISPLAY_CONSOLE: yes\n" + launch("java Main")}},
       {"launch.tag:1: warning: DISPLAY_CONSOLE is not a number: the launcher takes 0"}},
      {"stub of no known platform",
       {{"stub", "#!/bin/sh\n"}},
       {"stub: warning: is neither an ELF nor a PE executable: the files are not checked "
        "against its platform"}},
  };
  const auto baseFiles = files_;
  for (const WarningCase& c : cases) {
    files_ = baseFiles;
    stub_ = elfStub();
    for (const Change& change : c.changes) {
      if (std::string(change.file) == "stub") {
        stub_ = change.content;
      } else if (change.content.empty()) {
        remove(change.file);
      } else {
        File& f = file(change.file);
        f.content = change.content;
        // Retyped so that second.tag is a second launch script after launch.tag, which the checks
        // report as unused.
        if (f.name == "second.tag") f.type = LaunchScriptFile;
      }
    }
    EXPECT_EQ(c.expected, warningsOf()) << c.what;
  }
}

TEST_F(PackCheckTest, LeavesOutAByteOrderMarkWithAWarning) {
  file("program.tag").content =
      "\xEF\xBB\xBF"
      "DESC: marked\n" +
      kProgram;
  EXPECT_EQ(std::vector<std::string>{"program.tag:1: warning: starts with a UTF-8 byte order "
                                     "mark: vdpack leaves it out (the launcher's text files are "
                                     "8-bit text in the system's code page)"},
            warningsOf());
  // Succeeds despite the warning; warnings do not stop the write.
  writeLauncher(plan(), nullptr);
  LauncherIndex index = openLauncherIndex(scratch_.file("out"));
  ASSERT_EQ(4u, index.entries.size());
  const FileIndexEntry& entry = index.entries[0];
  // Entry 0 is program.tag, the first file of the plan. Its length is kProgram plus the 13 bytes
  // of "DESC: marked\n", without the three mark bytes.
  EXPECT_EQ(kProgram.size() + std::string("DESC: marked\n").size(), entry.length);
  TagFile tags;
  // Reads the entry back from the written launcher at its offset and length. DESC reads "marked"
  // only if the mark did not become part of the tag name.
  tags.parse(index.file.get(), "program.tag", entry.offset, entry.length);
  EXPECT_EQ("marked", tags.get("DESC"));
  EXPECT_EQ("FIND_JVM 0 0", tags.get("INSTRUCTIONS"));
}

// A missing output directory raises a LauncherException, not a UsageError. The path comes back
// relative, as withDir leaves it, and the message names its directory.
TEST_F(PackCheckTest, AMissingOutputDirectoryIsNamedAsTheUserGaveIt) {
  PackPlan bad = plan();
  bad.out = scratch_.file("no/such/out");
  try {
    writeLauncher(bad, nullptr);
    FAIL() << "written";
  } catch (const LauncherException& e) {
    EXPECT_EQ("cannot write no/such/out: the directory no/such does not exist",
              withDir(e.message()));
  }
}

TEST_F(PackCheckTest, TheDemoFilesPassWithoutAWarning) {
  // Repository root, two levels above this source file's directory; the demo and the shared JVM
  // files are read from there.
  const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path() / ".." / "..";
  const std::string demo = (root / "demo").string();
  for (const char* system : {"linux", "windows"}) {
    const std::string jvm = (root / "share" / "jvm" / system).string();
    PackPlan plan;
    plan.stub = scratch_.file("stub");
    // Each system is checked against a stub of its own platform, so the platform checks apply to
    // the shared JVM files.
    ScratchDirectory::write(plan.stub,
                            std::string(system) == "linux" ? elfStub() : peStub(kAmd64, kGui));
    ScratchDirectory::write(scratch_.file("some.jar"), "PK");
    plan.out = scratch_.file("hello");
    // The same "PK" file is packed under three entry names and types. Ids 1, 11 and 12 are the
    // three JvmFile entries.
    plan.files = {{Instructions, 0, demo + "/instructions.txt", "instructions.txt"},
                  {JvmFile, 1, jvm + "/java21.jvm", "java21.jvm"},
                  {JvmFile, 11, jvm + "/java17.jvm", "java17.jvm"},
                  {JvmFile, 12, jvm + "/java11.jvm", "java11.jvm"},
                  {LaunchScriptFile, 2, demo + "/launch.txt", "launch.txt"},
                  {ClassPathArchive, 3, scratch_.file("some.jar"), "greeting.jar"},
                  {VerifyArchive, 5, scratch_.file("some.jar"), "Verify.jar"},
                  {ApplicationArchive, 6, scratch_.file("some.jar"), "hello.jar"},
                  {JvmMessage, 8, demo + "/message.txt", "message.txt"}};
    EXPECT_EQ(std::vector<std::string>{}, checkPlan(plan)) << system;
    // Swaps the first JVM file for each of the other two and checks the plan again, so every JVM
    // file of the system is checked.
    for (const char* name : {"java8-or-newer.jvm", "java17-or-newer.jvm"}) {
      plan.files[1] = {JvmFile, 1, jvm + "/" + name, name};
      EXPECT_EQ(std::vector<std::string>{}, checkPlan(plan)) << system << " " << name;
    }
  }
}

}  // namespace
}  // namespace vd::pack
