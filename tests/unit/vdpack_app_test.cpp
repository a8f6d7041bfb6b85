// vdpack app: the application manifest and its errors, JAVA_VERSION ranges, reading a jar's own
// manifest (damaged jars included) and the launch command's quoting.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app_files.h"
#include "app_java_version.h"
#include "app_launch_script.h"
#include "app_manifest.h"
#include "app_target.h"
#include "archive/tag_file.h"
#include "core/exceptions.h"
#include "jar_manifest.h"
#include "os/command_line.h"
#include "pack_plan.h"
#include "scratch_directory.h"

namespace vd::pack {
namespace {

using testing::ScratchDirectory;

// Writes the text to a temporary file and parses it as a tag file, so generated text is read the
// same way a file on disk is. The ASSERT only leaves this helper, not the test.
void readTagText(const std::string& text, TagFile& tags) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(nullptr, file);
  std::fwrite(text.data(), 1, text.size(), file);
  tags.parse(file, "generated", 0, -1);
  std::fclose(file);
}

// --- a small zip writer for the jars the tests read -----------------------------------------

void put16(std::string& out, uint32_t value) {
  // Little-endian, low byte first: 0x0201 becomes the bytes 01 02, as every zip field is stored.
  out += static_cast<char>(value & 0xff);
  out += static_cast<char>(value >> 8 & 0xff);
}
void put32(std::string& out, uint32_t value) {
  // Low half first, so 0x04034b50 is written as 50 4b 03 04.
  put16(out, value & 0xffff);
  put16(out, value >> 16);
}

// Negative window bits make zlib write raw deflate data with no zlib header or checksum, the form
// zip entries hold. deflateBound leaves room for the whole result, so one Z_FINISH call ends the
// stream and total_out is its length.
std::string rawDeflate(const std::string& data) {
  z_stream z{};
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&z, data.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// deflated false stores the data unchanged under method 0; true stores it under method 8.
struct ZipEntry {
  std::string name;
  std::string data;
  bool deflated = true;
};

// Writes each entry's local header, name and data into out and its central record into directory,
// then appends the directory and the 22-byte end record. The central record's fields fall at fixed
// offsets that the damage test patches: method at +10, compressed size at +20, unpacked size at
// +24, local header offset at +42 and the name at +46.
std::string zip(const std::vector<ZipEntry>& entries) {
  std::string out, directory;
  for (const ZipEntry& entry : entries) {
    std::string stored = entry.deflated ? rawDeflate(entry.data) : entry.data;
    // The CRC covers the unpacked data, however it is stored.
    uint32_t crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(entry.data.data()),
                                               static_cast<uInt>(entry.data.size())));
    // Taken before this entry's local header is written, so the central record points at the
    // header's start.
    uint32_t offset = static_cast<uint32_t>(out.size());
    // Fields shared by both headers: version 20, flags 0, the method, a zero time and date, the
    // CRC, both sizes, the name length and a zero extra length.
    auto common = [&](std::string& to) {
      put16(to, 20), put16(to, 0), put16(to, entry.deflated ? 8 : 0), put32(to, 0);
      put32(to, crc), put32(to, static_cast<uint32_t>(stored.size()));
      put32(to, static_cast<uint32_t>(entry.data.size()));
      put16(to, static_cast<uint32_t>(entry.name.size())), put16(to, 0);
    };
    put32(out, 0x04034b50), common(out), out += entry.name + stored;
    put32(directory, 0x02014b50), put16(directory, 20), common(directory);
    // Comment length, disk and internal attributes (all 0), then 32-bit external attributes of 0.
    put16(directory, 0), put16(directory, 0), put16(directory, 0), put32(directory, 0);
    put32(directory, offset), directory += entry.name;
  }
  // End record: signature, two zero disk numbers, the entry count twice, the directory's size and
  // offset, and a zero comment length, 4+2+2+2+2+4+4+2 = 22 bytes.
  uint32_t directoryOffset = static_cast<uint32_t>(out.size());
  out += directory;
  put32(out, 0x06054b50), put16(out, 0), put16(out, 0);
  put16(out, static_cast<uint32_t>(entries.size())),
      put16(out, static_cast<uint32_t>(entries.size()));
  put32(out, static_cast<uint32_t>(directory.size())), put32(out, directoryOffset), put16(out, 0);
  return out;
}

// The directory entry is stored empty; the class file of 300 bytes is deflated.
std::string jarWithManifest(const std::string& manifest, bool deflated = true) {
  return zip({{"META-INF/", "", false},
              {"META-INF/MANIFEST.MF", manifest, deflated},
              {"app/Main.class", std::string(300, 'x')}});
}

// --- the jar's own manifest ------------------------------------------------------------------

TEST(JarManifestTest, MainClassAndClassPathWithContinuationLines) {
  // Lines of 72 bytes continue on lines that start with one space; CR LF, LF and CR all end
  // lines; names ignore case; %20 in a class path URL is a blank.
  const std::string text =
      "Manifest-Version: 1.0\r\nmain-class: com.example.app.VeryLongPackageName.Mai\r\n n\r\n"
      "Class-Path: lib/one.jar lib/my%20two.j\n ar\r  lib/three.jar\n\nName: other\nMain-Class: "
      "X\n";
  // The same text, stored and deflated, must give the same result.
  for (bool deflated : {true, false}) {
    JarManifest manifest = readJarManifest(ZipBytes(jarWithManifest(text, deflated)));
    EXPECT_EQ("com.example.app.VeryLongPackageName.Main", manifest.mainClass);
    EXPECT_EQ((std::vector<std::string>{"lib/one.jar", "lib/my two.jar", "lib/three.jar"}),
              manifest.classPath);
  }
}

TEST(JarManifestTest, AJarWithoutManifestHasNoMainClass) {
  // A jar with no manifest is not an error; it just names no main class.
  JarManifest manifest = readJarManifest(ZipBytes(zip({{"a/B.class", "x"}})));
  EXPECT_EQ("", manifest.mainClass);
  EXPECT_TRUE(manifest.classPath.empty());
}

TEST(JarManifestTest, AHeaderWithoutColonBlankIsAnError) {
  // The first text lacks the blank after the colon; the second continues a header that does not
  // exist.
  EXPECT_THROW(parseJarManifest("Manifest-Version: 1.0\nMain-Class:NoBlank\n"), LauncherException);
  EXPECT_THROW(parseJarManifest(" continues nothing\n"), LauncherException);
}

// Damaged jars: cut short, overwritten, pointing outside themselves. Each gives an error with
// the reason; none reads outside the bytes (the ASan build runs these too).
TEST(JarManifestTest, DamagedJarsGiveErrors) {
  // Every damaged copy is derived from this jar, so its offsets follow from the zip layout zip()
  // writes.
  const std::string good = jarWithManifest("Main-Class: a.B\n");
  const size_t end = good.size();
  std::vector<std::pair<const char*, std::string>> damaged = {
      {"empty", ""},
      {"no end record", std::string(100, 'z')},
      {"cut in the middle", good.substr(0, end / 2)},
      {"cut before the end record's last byte", good.substr(0, end - 1)},
  };
  // Overwrites bytes in a fresh copy at the given position; the length never changes.
  auto patched = [&](size_t at, const std::string& bytes) {
    std::string copy = good;
    copy.replace(at, bytes.size(), bytes);
    return copy;
  };
  // The end record is the last 22 bytes: entries at +10, directory size at +12, offset at +16.
  damaged.push_back({"directory offset past the end", patched(end - 6, "\xff\xff\xff\x7f")});
  damaged.push_back({"directory size past the end", patched(end - 10, "\xff\xff\xff\x7f")});
  // 0xFFFF entries is the zip64 marker value.
  damaged.push_back({"zip64 marker", patched(end - 12, "\xff\xff")});
  // The manifest's central record: the second of three, after the first one's 46 + 9 bytes.
  const size_t directory = end - 22 - (46 * 3 + 9 + 20 + 14);
  const size_t manifestRecord = directory + 46 + 9;
  // Index 19 is the name's last byte, so the manifest is not found under its name and the reader
  // does not stop there.
  std::string renamed = patched(manifestRecord + 46 + 19, "G");  // META-INF/MANIFEST.MG
  damaged.push_back(
      {"more entries than the directory holds", renamed.replace(end - 12, 2, "\x40\x00")});
  damaged.push_back(
      {"local header offset past the end", patched(manifestRecord + 42, "\xff\xff\xff\x7f")});
  damaged.push_back(
      {"compressed size past the end", patched(manifestRecord + 20, "\xff\xff\xff\x0f")});
  damaged.push_back({"huge unpacked size", patched(manifestRecord + 24, "\xff\xff\xff\x7f")});
  damaged.push_back({"unknown method", patched(manifestRecord + 10, "\x0c\x00")});
  // The manifest's deflated bytes begin after the first local header (30) and its name (9), then
  // the manifest's local header (30) and name (20); eight bytes of 0xA5 replace their start.
  damaged.push_back({"deflated bytes garbled", patched(30 + 9 + 30 + 20, std::string(8, '\xa5'))});
  // Each case must end in a LauncherException with a message; reading a Main-Class counts as a
  // failure, and any other exception type would fail the test.
  for (const auto& [what, bytes] : damaged) {
    try {
      JarManifest manifest = readJarManifest(ZipBytes(bytes));
      ADD_FAILURE() << what << ": read Main-Class " << manifest.mainClass;
    } catch (const LauncherException& e) {
      EXPECT_FALSE(e.message().empty()) << what;
    }
  }
}

// --- JAVA_VERSION ----------------------------------------------------------------------------

TEST(JavaVersionTest, FeatureRangesAreWrittenOverTheSpecificationVersion) {
  struct Case {
    const char* given;
    const char* range;
    const char* description;
  };
  // Features 7 and 8 are written as 1.7 and 1.8 in the specification range, while 9 and up stay as
  // given. Descriptions count features: an exclusive end names the one before it ([11,22) reads
  // "11 to 21"), an exclusive start the one after ((8,) reads "9 or newer"). A bare number means
  // exactly that feature, blanks are dropped, and ranges joined by a comma read as "or".
  const Case cases[] = {
      {"[8,)", "[1.8,)", "Java 8 or newer"},
      {"[11,)", "[11,)", "Java 11 or newer"},
      {"[11,22)", "[11,22)", "Java 11 to 21"},
      {"17", "[17]", "Java 17"},
      {"[17]", "[17]", "Java 17"},
      {"[7,9)", "[1.7,9)", "Java 7 to 8"},
      {"(8,)", "(1.8,)", "Java 9 or newer"},
      {"(,8]", "(,1.8]", "Java 8 or older"},
      {"[ 11 , 17 ]", "[11,17]", "Java 11 to 17"},
      {"[8,9),[11,)", "[1.8,9),[11,)", "Java 8 or 11 or newer"},
  };
  for (const Case& c : cases) {
    JavaVersionRequirement requirement = parseJavaVersion(c.given);
    EXPECT_EQ(c.range, requirement.specificationRange) << c.given;
    EXPECT_EQ(c.description, requirement.description) << c.given;
  }
}

TEST(JavaVersionTest, MalformedRangesAreRefused) {
  // Refused with UsageError: empty text, an unclosed or unopened range, words, specification
  // values such as 1.8, dotted versions, (11,12), which excludes both its ends, reversed bounds, a
  // range open at both ends and an inclusive bracket with no bound.
  for (const char* bad : {"", "[11", "11,)", "[a,)", "[1.8,)", "[11.0.2,)", "(11,12)", "[17,11]",
                          "(,)", "eleven", "17.0", "[,11]"}) {
    EXPECT_THROW(parseJavaVersion(bad), UsageError) << bad;
  }
}

// --- the launch command ----------------------------------------------------------------------

// What the child gets: the COMMAND as written to the launch script, read back as a tag file,
// split by the C runtime's rules (the launcher's on every platform).
std::vector<std::string> childArguments(const LaunchCommand& command) {
  TagFile tags;
  // With false as the third argument the GUI script is written, as ConsoleAndGuiScripts shows.
  readTagText(launchScriptText("app", command, false), tags);
  // The tag file must hand COMMAND back exactly as launchCommandValue wrote it, before it is
  // split.
  EXPECT_EQ(launchCommandValue(command), tags.get("COMMAND"));
  return os::parseCrtCommandLine(tags.get("COMMAND"));
}

TEST(AppLaunchScriptTest, EveryArgumentReachesTheChildAsItIs) {
  LaunchCommand command;
  command.mainClass = "app.Main";
  // Quotes inside a value, a trailing backslash, backslashes before a quote, an empty option and a
  // percent sign must each come back unchanged.
  command.jvmOptions = {"-Xmx512m",         "-Dtitle=My App",   "-Dq=say \"hi\"",
                        "-Dpath=C:\\dir\\", "-Dtrail=a\\\\\"b", "",
                        "-Dpercent=50%"};
  // Doubled blanks, a tab, '@' and '#' must survive as well.
  command.arguments = {"--mode", "two  blanks", "tab\there", "x@y", "#1"};
  // (The splitter reads the function call too; the launcher expands it before splitting.)
  std::vector<std::string> expected = {"@JVM_HOME@/@JVM_EXE@", "%CP%(\"%APPLICATION_ARCHIVE%()\")"};
  // After the JVM and the class path come the JVM options, the main class and the arguments, in
  // that order.
  expected.insert(expected.end(), command.jvmOptions.begin(), command.jvmOptions.end());
  expected.push_back(command.mainClass);
  expected.insert(expected.end(), command.arguments.begin(), command.arguments.end());
  EXPECT_EQ(expected, childArguments(command));
}

TEST(AppLaunchScriptTest, CommandForms) {
  LaunchCommand command;
  command.mainClass = "demo.Hello";
  // The class path call is written with three quotes in a row, which the splitter turns back into
  // the single quotes expected in EveryArgumentReachesTheChildAsItIs.
  EXPECT_EQ("\"@JVM_HOME@/@JVM_EXE@\" %CP%(\"\"\"%APPLICATION_ARCHIVE%()\"\"\") demo.Hello",
            launchCommandValue(command));
  // windowsGui switches to bin\javaw.exe under the JVM home, written with backslashes; an argument
  // holding a blank gets quotes.
  command.windowsGui = true;
  command.arguments = {"a b"};
  EXPECT_EQ(
      "\"@JVM_HOME@\\bin\\javaw.exe\" %CP%(\"\"\"%APPLICATION_ARCHIVE%()\"\"\") demo.Hello \"a b\"",
      launchCommandValue(command));
  EXPECT_EQ("\"say \\\"hi\\\"\"", commandLineWord("say \"hi\""));
  EXPECT_EQ("\"C:\\my dir\\\\\"", commandLineWord("C:\\my dir\\"));
  EXPECT_EQ("C:\\dir\\", commandLineWord("C:\\dir\\"));  // no quotes: backslashes as they are
}

TEST(AppLaunchScriptTest, ConsoleAndGuiScripts) {
  LaunchCommand command;
  command.mainClass = "a.B";
  TagFile console, gui;
  // With true as the third argument the console script is written.
  readTagText(launchScriptText("tool", command, true), console);
  readTagText(launchScriptText("tool", command, false), gui);
  // The console script sets DISPLAY_CONSOLE to 1 and AUTO_SET_WORKING_DIR to 0; the GUI script has
  // the opposite values.
  EXPECT_EQ("1", console.get("DISPLAY_CONSOLE"));
  EXPECT_EQ("0", console.get("AUTO_SET_WORKING_DIR"));
  EXPECT_EQ("0", gui.get("DISPLAY_CONSOLE"));
  EXPECT_EQ("1", gui.get("AUTO_SET_WORKING_DIR"));
}

TEST(AppLaunchScriptTest, TwoDelimitersOfAKindCannotBeWritten) {
  // One '%', one '@' and one '#' are allowed, spread over options and arguments; an empty result
  // means no problem.
  EXPECT_EQ("", launchTextProblem("a.B", {"-Dp=50%", "-Dm=a@b"}, {"#1"}));
  // Each case holds two of one kind: two '%' in one option, an '@' in an option with another in an
  // argument, and two '#'.
  for (auto [options, arguments] :
       std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>{
           {{"-Xlog:gc:file=gc_%p_%t.log"}, {}}, {{"-Da=x@y"}, {"u@v"}}, {{}, {"#a", "#b"}}}) {
    EXPECT_NE("", launchTextProblem("a.B", options, arguments));
  }
}

TEST(AppFilesTest, ProgramsForGuiConsoleAndBundledRuntime) {
  std::string gui = instructionProgramText({false, false});
  // The GUI program starts the UI before its FIND_JVM 1 1 step.
  EXPECT_EQ(0u, gui.find("INSTRUCTIONS:\nINITIALIZE_UI\nFIND_JVM 1 1\n"));
  std::string console = instructionProgramText({true, false});
  // The console program opens with CONSOLE: 1, has no INITIALIZE_UI and uses FIND_JVM 0 1.
  EXPECT_EQ(0u, console.find("CONSOLE: 1\nINSTRUCTIONS:\nFIND_JVM 0 1\n"));
  std::string bundled = instructionProgramText({true, true});
  // With both flags set, FIND_JVM gets 0 0 and an INSTALL_JVM step comes before the launch.
  EXPECT_NE(std::string::npos, bundled.find("FIND_JVM 0 0\n"));
  EXPECT_NE(std::string::npos,
            bundled.find("INSTALL_JVM 0\nJMP0 @N1@ NO_RUNTIME\nLAUNCH @S1@ 0\n"));
  for (const std::string& text : {gui, console, bundled}) {
    TagFile tags;
    readTagText(text, tags);
    // Every program's second-last INSTRUCTIONS value is the same ILAUNCH line; get takes the
    // value's index.
    EXPECT_EQ("ILAUNCH 99 0", tags.get("INSTRUCTIONS", tags.count("INSTRUCTIONS") - 2));
  }
}

TEST(AppFilesTest, JvmFilesKeepTheHintsAndTakeTheRange) {
  JavaVersionRequirement java = parseJavaVersion("[11,22)");
  for (bool windows : {false, true}) {
    TagFile tags;
    // On both platforms DESC comes from the requirement's description and the one JVM_PROPERTIES
    // line carries its range. More than one PATH_HINT is kept, and JVM_EXE uses the platform's
    // separator and suffix.
    readTagText(jvmFileText(windows, java), tags);
    EXPECT_EQ("Java 11 to 21", tags.get("DESC"));
    EXPECT_EQ("java.specification.version=[11,22)", tags.get("JVM_PROPERTIES"));
    EXPECT_EQ(1, tags.count("JVM_PROPERTIES"));
    EXPECT_GT(tags.count("PATH_HINT"), 1);
    EXPECT_EQ(windows ? "bin\\java.exe" : "bin/java", tags.get("JVM_EXE"));
  }
}

// --- the application manifest ----------------------------------------------------------------

class AppManifestTest : public ::testing::Test {
 protected:
  // Fixture files: app.jar names a main class and two class path jars, plain.jar has no manifest,
  // broken.jar is not a zip, and gone.jar names a jar that does not exist. The lib jars are
  // two-byte placeholders. runtime holds bin/java but no bin/java.exe, so it passes as a Linux
  // runtime and fails as a Windows one.
  void SetUp() override {
    ScratchDirectory::write(
        scratch_.file("app.jar"),
        jarWithManifest("Main-Class: app.Main\nClass-Path: lib/a.jar lib/b.jar\n"));
    ScratchDirectory::write(scratch_.file("plain.jar"), zip({{"x/Y.class", "y"}}));
    ScratchDirectory::write(scratch_.file("broken.jar"), "PK not really");
    ScratchDirectory::write(scratch_.file("gone.jar"),
                            jarWithManifest("Main-Class: a.B\nClass-Path: missing.jar\n"));
    std::filesystem::create_directories(scratch_.path() / "lib");
    std::filesystem::create_directories(scratch_.path() / "runtime/bin");
    ScratchDirectory::write(scratch_.file("runtime/bin/java"), "");
    for (const char* name : {"lib/a.jar", "lib/b.jar", "lib/c.jar"})
      ScratchDirectory::write(scratch_.file(name), "PK");
  }

  // Every call rewrites the same app.tag, which is why every expected error starts with
  // DIR/app.tag.
  std::string manifestFile(const std::string& text) {
    ScratchDirectory::write(scratch_.file("app.tag"), text);
    return scratch_.file("app.tag");
  }

  // The UsageError with the scratch directory written as DIR, or "" when the manifest reads.
  std::string errorOf(const std::string& text) {
    try {
      readAppManifest(manifestFile(text));
      return std::string();
    } catch (const UsageError& e) {
      // withPathAsDir writes the scratch path as DIR, so expected messages hold wherever the
      // scratch directory is made.
      return scratch_.withPathAsDir(e.message());
    }
  }

  ScratchDirectory scratch_;
};

TEST_F(AppManifestTest, DefaultsComeFromTheJar) {
  // Only NAME and JAR are given. The main class and the class path come from app.jar's manifest
  // and resolve beside the jar, and Java defaults to [1.8,), Java 8 or newer. All three targets
  // are on, and output goes to dist beside the manifest.
  AppManifest manifest = readAppManifest(manifestFile("NAME: app\nJAR: app.jar\n"));
  const std::string dir = scratch_.path().string();
  EXPECT_EQ("app.Main", manifest.mainClass);
  EXPECT_EQ((std::vector<std::string>{dir + "/lib/a.jar", dir + "/lib/b.jar"}), manifest.classPath);
  EXPECT_EQ("[1.8,)", manifest.java.specificationRange);
  EXPECT_FALSE(manifest.console);
  EXPECT_EQ((std::vector<std::string>{"linux", "win64", "win32"}), manifest.targets);
  EXPECT_EQ(dir + "/dist", manifest.out);
}

TEST_F(AppManifestTest, GivenValuesWin) {
  // Multi-value tags list one value per line and end with "/:". Given values replace the jar's:
  // CLASS_PATH keeps its order (c before a), TARGETS splits at commas and "-Dt=a b" stays one
  // option. Relative paths resolve against the manifest's directory.
  AppManifest manifest = readAppManifest(manifestFile(
      "NAME: tool\nJAR: plain.jar\nMAIN_CLASS: x.Y\nCLASS_PATH:\nlib/c.jar\nlib/a.jar\n/:\n"
      "JAVA_VERSION: [17,)\nCONSOLE: 1\nJVM_OPTIONS:\n-Xmx64m\n-Dt=a b\n/:\nARGUMENTS: --fast\n"
      "TARGETS: linux, win64\nRUNTIME_LINUX: runtime\nOUT: out\nMESSAGE: Install Java.\n"));
  const std::string dir = scratch_.path().string();
  EXPECT_EQ("x.Y", manifest.mainClass);
  EXPECT_EQ((std::vector<std::string>{dir + "/lib/c.jar", dir + "/lib/a.jar"}), manifest.classPath);
  EXPECT_EQ("[17,)", manifest.java.specificationRange);
  EXPECT_TRUE(manifest.console);
  EXPECT_EQ((std::vector<std::string>{"-Xmx64m", "-Dt=a b"}), manifest.jvmOptions);
  EXPECT_EQ((std::vector<std::string>{"--fast"}), manifest.arguments);
  EXPECT_EQ((std::vector<std::string>{"linux", "win64"}), manifest.targets);
  EXPECT_EQ(dir + "/runtime", manifest.runtimes.at("linux"));
  EXPECT_EQ(dir + "/out", manifest.out);
  EXPECT_EQ("Install Java.", manifest.message);
}

TEST_F(AppManifestTest, ErrorsNameTheLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Errors give the file and the line at fault, and a missing required tag gives no line. In
  // multi-line values the line is that of the bad value: the second NAME value (3), the "mac"
  // target (5), the missing class path jar (5), the second '%' option (5) and the argument holding
  // the second '@' (4).
  const Case cases[] = {
      {"JAR: app.jar\n", "DIR/app.tag: NAME is required"},
      {"NAME: app\n", "DIR/app.tag: JAR is required"},
      {"NAME: app\nJAR: app.jar\nSTUB: linux\n", "DIR/app.tag:3: unknown tag STUB (an application"},
      {"NAME: app\nJAR: nothing.jar\n", "DIR/app.tag:2: cannot open the JAR file DIR/nothing.jar"},
      {"NAME: app\nJAR: lib\n", "DIR/app.tag:2: JAR DIR/lib is a directory"},
      {"NAME: a/b\nJAR: app.jar\n", "DIR/app.tag:1: NAME \"a/b\" "},
      {"NAME:\nx\ny\n/:\nJAR: app.jar\n", "DIR/app.tag:3: NAME takes one value"},
      {"NAME: app\nJAR: app.jar\nJAVA_VERSION: [11\n", "DIR/app.tag:3: JAVA_VERSION must be"},
      {"NAME: app\nJAR: app.jar\nJAVA_VERSION: [1.8,)\n",
       "DIR/app.tag:3: JAVA_VERSION counts feature"},
      {"NAME: app\nJAR: app.jar\nCONSOLE: yes\n", "DIR/app.tag:3: CONSOLE must be 1"},
      {"NAME: app\nJAR: app.jar\nTARGETS:\nlinux\nmac\n/:\n",
       "DIR/app.tag:5: unknown target \"mac\""},
      {"NAME: app\nJAR: app.jar\nTARGETS: linux linux\n",
       "DIR/app.tag:3: the target linux is named twice"},
      {"NAME: app\nJAR: app.jar\nCLASS_PATH:\nlib/a.jar\nlib/zz.jar\n/:\n",
       "DIR/app.tag:5: cannot open the CLASS_PATH file DIR/lib/zz.jar"},
      {"NAME: app\nJAR: app.jar\nRUNTIME_WIN64: lib/a.jar\n",
       "DIR/app.tag:3: RUNTIME_WIN64 DIR/lib/a.jar is not a directory"},
      {"NAME: app\nJAR: app.jar\nRUNTIME_WIN64: runtime\n",
       "DIR/app.tag:3: RUNTIME_WIN64 DIR/runtime holds no bin/java.exe"},
      {"NAME: app\nJAR: plain.jar\n",
       "DIR/app.tag:2: DIR/plain.jar names no Main-Class in its manifest: give MAIN_CLASS"},
      {"NAME: app\nJAR: broken.jar\n", "DIR/app.tag:2: DIR/broken.jar: not a readable jar: "},
      {"NAME: app\nJAR: gone.jar\n",
       "DIR/app.tag:2: DIR/gone.jar's Class-Path names missing.jar, and there is no such file"},
      {"NAME: app\nJAR: app.jar\nJVM_OPTIONS:\n-Da=%x\n-Db=%y\n/:\n",
       "DIR/app.tag:5: JVM_OPTIONS, MAIN_CLASS and ARGUMENTS hold '%'"},
      {"NAME: app\nJAR: app.jar\nJVM_OPTIONS: -Da=@x\nARGUMENTS: u@v\n",
       "DIR/app.tag:4: JVM_OPTIONS, MAIN_CLASS and ARGUMENTS hold '@'"},
      {"NAME: app\nJAR app.jar\n", "DIR/app.tag:2: Missing colon at the end of the tag name."},
  };
  for (const Case& c : cases) {
    std::string error = errorOf(c.text);
    // find returning 0 means the error starts with the expected text; the rest, such as the reason
    // a jar cannot be read, may vary.
    EXPECT_EQ(0u, error.find(c.error)) << c.text << "\n gave: " << error;
  }
}

// The smallest icon file: one PNG image of 16 x 16.
std::string smallIcon() {
  // The eight-byte PNG signature followed by ten filler bytes.
  std::string png = "\x89PNG\r\n\x1a\n0123456789";
  // Icon header plus one 16-byte directory entry whose last two fields give the image's size and
  // its offset of 22, the 6 + 8 + 4 + 4 bytes written before the PNG.
  std::string ico("\0\0\1\0\1\0", 6);
  ico += std::string("\x10\x10\0\0\1\0\x20\0", 8);
  put32(ico, static_cast<uint32_t>(png.size()));
  put32(ico, 22);
  return ico + png;
}

TEST_F(AppManifestTest, BrandingKeysGoToTheWindowsTargetsOnly) {
  ScratchDirectory::write(scratch_.file("app.ico"), smallIcon());
  AppManifest manifest = readAppManifest(manifestFile(
      "NAME: ledger\nJAR: app.jar\nICON: app.ico\nVERSION: 4.5.6\nPRODUCT: Acme Ledger\n"
      "COMPANY: Acme\nDESCRIPTION: Books for shops\nCOPYRIGHT: (c) 2026 Acme\n"));
  const Branding& branding = manifest.branding;
  EXPECT_EQ(scratch_.path().string() + "/app.ico", branding.icon);
  EXPECT_EQ("4.5.6", branding.version);
  EXPECT_EQ("Acme Ledger", branding.product);
  EXPECT_EQ("Acme", branding.company);
  EXPECT_EQ("Books for shops", branding.description);
  EXPECT_EQ("(c) 2026 Acme", branding.copyright);
  // Every known target is planned: only the linux plan has empty branding, and every other
  // target's plan carries the product name.
  for (const std::string& target : appTargetNames()) {
    AppTarget planned = planAppTarget(manifest, target, scratch_.file("scratch"), true);
    EXPECT_EQ(target != "linux", !planned.plan.branding.empty()) << target;
    if (target != "linux") {
      EXPECT_EQ("Acme Ledger", planned.plan.branding.product);
    }
  }
}

TEST_F(AppManifestTest, BrandingErrorsNameTheLine) {
  // An icon header that lists no images.
  ScratchDirectory::write(scratch_.file("empty.ico"), std::string("\0\0\1\0\0\0", 6));
  // One character more than the 40 that PRODUCT allows.
  const std::string longName(41, 'n');
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"ICON: lib/a.jar\n",
       "DIR/app.tag:3: ICON \"lib/a.jar\" cannot be used: DIR/lib/a.jar "
       "is not an icon file (.ico)"},
      {"ICON: empty.ico\n",
       "DIR/app.tag:3: ICON \"empty.ico\" cannot be used: DIR/empty.ico "
       "is an icon file with no images"},
      {"ICON: none.ico\n", "DIR/app.tag:3: cannot open the ICON file DIR/none.ico"},
      {"VERSION: 1.2.x\n", "DIR/app.tag:3: VERSION \"1.2.x\" is not 1 to 4 numbers"},
      {"VERSION: 1.2.3.4.5\n", "DIR/app.tag:3: VERSION \"1.2.3.4.5\" is not 1 to 4 numbers"},
      {"PRODUCT: " + longName + "\n",
       "DIR/app.tag:3: PRODUCT \"" + longName + "\" is 41 characters long; at most 40 fit"},
      {"COMPANY:\nA\nB\n/:\n", "DIR/app.tag:5: COMPANY takes one value"},
  };
  for (const auto& c : cases) {
    std::string error = errorOf("NAME: app\nJAR: app.jar\n" + c.text);
    EXPECT_EQ(0u, error.find(c.error)) << c.text << "\n gave: " << error;
  }
}

}  // namespace
}  // namespace vd::pack
