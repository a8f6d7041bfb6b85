// vdpack: appends a launcher archive to a launcher executable, lists one and extracts one.
#include <cstdio>
#include <string>
#include <vector>

#include "app_command.h"
#include "check_command.h"
#include "core/exceptions.h"
#include "jre_pack.h"
#include "pack_plan.h"
#include "pack_writer.h"

#ifndef VDPACK_VERSION
// The build defines it from the project's version; a build that does not says so.
#define VDPACK_VERSION "(version not set by the build)"
#endif

namespace {

// Printed unchanged to standard output by --help, -h, help and build --help. The exit statuses it
// lists at the end are the ones this file produces: 2 from usage, 1 from main's LauncherException
// handler, and 0 after a command returns normally.
constexpr const char* kHelp = R"(usage:
  vdpack app [--print] MANIFEST
  vdpack build MANIFEST [build options]
  vdpack check MANIFEST [build options]
  vdpack build --stub LAUNCHER --out FILE [--kind N]
               --file TYPE:ID:PATH[:NAME] [--compressed COUNT:SIZE] ... [--tail BYTES]
               [--no-check] [branding options]
  vdpack list FILE
  vdpack extract FILE DIR
  vdpack jre --runtime DIR --jvm-file JVMFILE --out INSTALLER [--stub STUB]
  vdpack --help
  vdpack --version

app     Makes a launcher for every target from an application manifest: OUT/linux/NAME,
        OUT/win64/NAME.exe, OUT/win32/NAME.exe, each holding a generated instruction
        program, jvm file (the ready-made "Java 8 or newer" hints with the manifest's
        range), launch script and JVM-not-found message, Verify.jar, the class-path jars,
        the application jar and, with a runtime, a JVM installer made as jre makes one.
        --print prints every file each launcher would hold and writes nothing.
build   Copies LAUNCHER to FILE and appends the launcher archive: the bytes of every
        file in the order given, the file index and the trailer. FILE gets LAUNCHER's
        permission bits. FILE may be LAUNCHER itself; it is replaced only when all is written.
        With a MANIFEST the launcher is described there; options after it replace its
        STUB, OUT and KIND and add files after its own (the manifest's STUB is looked up
        only when --stub does not replace it). Before writing, build checks the files as
        check does; an error writes nothing, warnings are printed and the launcher written.
check   Checks what build would write, and writes nothing: the tag files (instruction
        program, jvm files, launch script, JVM-not-found message) read with the launcher's
        reader; the program's commands, their arguments, labels, file ids and positions; the
        launch script's COMMAND (functions, argument lists, paired double quotes); the jvm
        files (JVM_EXE, JVM_PROPERTIES and version ranges, CLASSPATH, hints) against the
        stub's platform; a verification archive for FIND_JVM and VERIFY; a Windows console
        stub against a GUI launch script and the reverse. Problems are printed as
        "FILE:LINE: detail" (exit status 2), warnings as "FILE:LINE: warning: detail"; a
        tag file's leading UTF-8 byte order mark is a warning, and build leaves it out. OUT
        may be missing. Prints "MANIFEST: no problems found" when there is nothing to say.
list    Prints the file index of a launcher file, one entry a line:
        TYPE TYPE-NAME id=ID length=BYTES offset=POSITION [compressed=COUNT:SIZE] name=NAME
extract Writes every embedded file of a launcher file into DIR (created when missing)
        under its entry name. An archive holding a name that is not a plain file name is
        refused whole, before anything is written.
jre     Makes a JVM installer, the JvmInstaller file (type 4) that INSTALL_JVM runs: STUB
        followed by every directory and file below DIR (a runtime made with jlink, say) and
        the jvm file JVMFILE. Run with a destination as its working directory (or given as
        its one argument) the installer first checks its whole package (checksums, and
        paths that stay below the destination), then writes the tree there, keeping the
        executable bits on POSIX, and the jvm file last, as "jvm". JVMFILE's JVM_EXE must
        name a file of DIR ("bin\java.exe" and "bin/java.exe" alike), and DIR must not
        hold a "jvm" of its own. STUB defaults to the installer stub of vdpack's platform
        (lib/vdlauncher/vdjre beside an installed vdpack, tools/vdjre/vdjre in a build
        tree); for Windows give the vdjre.exe of a Windows build. Prints the COUNT:SIZE
        the tree unpacks to, for the installer's --compressed in the launcher.

application manifest (a tag file; relative paths count from the manifest's directory):
  NAME: NAME                 the launcher's file name (required)
  JAR: PATH                  the application archive (required)
  MAIN_CLASS: CLASS          default: the jar's Main-Class
  CLASS_PATH:                jars, one a line, in order (default: the jar's Class-Path)
  JAVA_VERSION: RANGE        Java feature versions: 17, [11,), [11,22) (default [8,))
  CONSOLE: 0 | 1             1: a command-line tool (console stub, output not captured,
                             the caller's working directory); 0: a GUI application (default)
  JVM_OPTIONS:, ARGUMENTS:   one argument a line; ARGUMENTS come before the user's. Each of
                             % @ # may appear at most once in them and MAIN_CLASS together
  MESSAGE: TEXT              shown when no Java is found (default names NAME and the range)
  RUNTIME_LINUX:, RUNTIME_WIN64:, RUNTIME_WIN32: DIR
                             a runtime (jlink image) installed when no Java fits
  TARGETS: linux win64 win32 default: all three
  OUT: DIR                   default: dist beside the manifest
  ICON:, VERSION:, PRODUCT:, COMPANY:, DESCRIPTION:, COPYRIGHT:
                             the Windows launchers' branding, as the build options below
                             (not the Linux launcher's)
  Stubs are found as for build (win64-console and win32-console for CONSOLE: 1), installer
  stubs as vdjre, vdjre-win64.exe, vdjre-win32.exe there; Verify.jar in
  <vdpack's directory>/../share/vdlauncher or the build tree's src/.

build manifest (a tag file; relative paths count from the manifest's directory):
  STUB: linux | win64 | win32 | PATH   the launcher to start from (required)
  OUT: PATH                            the file to write (required)
  KIND: N                              the launcher kind byte, 0 to 255 (default 0)
  FILES:                               the files to embed, one a line, in archive order:
    TYPE ID PATH [NAME] [compressed=COUNT:SIZE]
  /:
  A word with blanks is written in double quotes, two double quotes standing for one.
  Ids and entry names must be unique. Errors name the manifest's line: "app.tag:7: ...".

stub names: linux, win64 and win32 name the launcher builds vdlauncher,
  vdlauncher-win64.exe and vdlauncher-win32.exe in $VDPACK_STUBS when that is set, else in
  <vdpack's directory>/../lib/vdlauncher (the install layout); the launcher built beside
  vdpack (<vdpack's directory>/../../src) also answers to the name of its own platform.
  Any other value is a path.

build options:
  --stub LAUNCHER      the launcher executable to start from (a path or a stub name)
  --out FILE           the file to write
  --kind N             the launcher kind byte of the trailer, 0 to 255 (default 0)
  --file TYPE:ID:PATH[:NAME]
                       embeds the file at PATH. TYPE is a number or a name:
                         0 Instructions        instruction program (tag file)
                         1 JvmFile             jvm file (tag file)
                         2 LaunchScriptFile    launch script (tag file)
                         3 ClassPathArchive    class path archive
                         4 JvmInstaller        JVM installer
                         5 VerifyArchive       archive holding the Verify class
                         6 ApplicationArchive  application archive
                         7 EmbeddedLauncher    a further launcher
                         8 JvmMessage          JVM-not-found message (tag file)
                       ID is the signed 32-bit number instructions use for the file.
                       NAME is the name the launcher writes the file under (default: the
                       last component of PATH). A PATH holding ':' needs an explicit :NAME,
                       since the last ':' separates the name. A name must not be empty,
                       "." or "..", longer than 32767 bytes, or hold '\', '/', ':', a
                       carriage return, a line feed or a NUL character.
  --compressed COUNT:SIZE
                       marks the previous --file as a package that unpacks to COUNT files of
                       SIZE bytes in all; the launcher reserves that much disk space when
                       it writes the file out
  --tail BYTES         appends BYTES zero bytes after the trailer (as signing tools do)
  --no-check           writes the launcher without the checks (build only): for a launcher
                       meant to meet a mistake when it runs, as in tests of the launcher

branding options (a Windows LAUNCHER only; written into FILE's copy of it, LAUNCHER's own
file is not changed):
  --icon ICO           the icon: its images replace the launcher's (group 102)
  --version NUMBERS    the file and product version, 1 to 4 numbers from 0 to 65535
                       separated by dots (1.2 is 1.2.0.0; default: the launcher's own)
  --product TEXT       the application's name, at most 40 characters: it replaces
                       "Vandrel Wizard" in the dialog's title and texts (every language)
                       and is the ProductName
  --company TEXT       CompanyName (default: none)
  --description TEXT   FileDescription (default: the product name)
  --copyright TEXT     LegalCopyright (default: none)
                       Texts are UTF-8 on one line, at most 256 characters. The version
                       information also names FILE (OriginalFilename, InternalName).

Exit status: 0 on success, 1 when a file cannot be read or written or is not a launcher
archive, 2 for a command line or manifest vdpack cannot follow (a manifest's missing
file included) and for a problem the checks find.
)";

// Prints one line, "vdpack: " and the message, to standard error and returns 2, the status for a
// command line or manifest vdpack cannot follow. Callers return its value directly, so every usage
// error reports and exits the same way. main sends a thrown UsageError here too, so a parser's
// complaint looks exactly like run's own.
int usage(const std::string& message) {
  std::fprintf(stderr, "vdpack: %s\n", message.c_str());
  return 2;
}

// Dispatches on the first word and returns the exit status; args excludes the program name. build,
// list, extract and jre report failure only by throwing, so their branches return 0 once the call
// comes back, while app and check choose their own status. Nothing here catches, so every
// exception reaches main.
int run(const std::vector<std::string>& args) {
  // Running vdpack with no arguments at all lands here: a message on standard error and status 2.
  if (args.empty()) return usage("no command (see vdpack --help)");
  const std::string& command = args[0];
  // The help words count only as the first argument. The text goes to standard output with status
  // 0, unlike an error, so it can be piped or paged.
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kHelp, stdout);
    return 0;
  }
  // VDPACK_VERSION is a string literal, either from the build or from the fallback defined above,
  // and is printed as it stands.
  if (command == "--version") {
    std::printf("vdpack %s\n", VDPACK_VERSION);
    return 0;
  }
  // Each command sees only its own arguments: for "vdpack list a.exe", rest is {"a.exe"}.
  std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "build") {
    // Only a --help right after build counts as a request for help; it reruns run with {"--help"},
    // so the text comes from the one branch above. A --help further along goes to
    // parseBuildOptions like any other word.
    if (!rest.empty() && rest[0] == "--help") return run({"--help"});
    // parseBuildOptions runs to completion before writeLauncher starts, so an exception from
    // parsing leaves this call with nothing written. An exception from either call ends in main.
    vd::pack::writeLauncher(vd::pack::parseBuildOptions(rest));
    return 0;
  }
  if (command == "list") {
    // Exactly one argument is accepted: "vdpack list" and "vdpack list a b" both stop here with
    // status 2 before any file is read. The index goes to standard output.
    if (rest.size() != 1) return usage("list wants one FILE");
    vd::pack::listLauncher(rest[0], stdout);
    return 0;
  }
  if (command == "extract") {
    // Exactly two arguments, the launcher file and then the target directory; any other count
    // stops here with status 2.
    if (rest.size() != 2) return usage("extract wants FILE and DIR");
    vd::pack::extractLauncher(rest[0], rest[1]);
    return 0;
  }
  // These two commands parse their own arguments, and the int they return becomes the process's
  // exit status unchanged.
  if (command == "app") return vd::pack::runAppCommand(rest);
  if (command == "check") return vd::pack::runCheckCommand(rest);
  if (command == "jre") {
    // The plan is kept after writing because its out path names the file in the summary line.
    vd::pack::JrePlan plan = vd::pack::parseJreOptions(rest);
    vd::pack::JreSummary summary = vd::pack::writeJreInstaller(plan);
    // The totals are printed twice, in words and as the COUNT:SIZE pair that build's --compressed
    // takes. For example, 412 entries of 95000000 bytes print "412 entries, 95000000 bytes
    // unpacked (embed it with --compressed 412:95000000)". The casts make the %llu arguments
    // unsigned long long, whatever type bytes has.
    std::printf("%s: %u entries, %llu bytes unpacked (embed it with --compressed %u:%llu)\n",
                plan.out.c_str(), summary.entries,
                static_cast<unsigned long long>(summary.bytes), summary.entries,
                static_cast<unsigned long long>(summary.bytes));
    return 0;
  }
  // Any other first word ends here, including an option such as --stub given without a command.
  // "vdpack pack x" prints "vdpack: unknown command pack (see vdpack --help)" and returns 2.
  return usage("unknown command " + command + " (see vdpack --help)");
}

}  // namespace

// argv + 1 skips the program name, so an argc of 1 gives an empty vector and run's "no command"
// error.
int main(int argc, char** argv) {
  try {
    return run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const vd::pack::UsageError& e) {
    return usage(e.message());
  } catch (const vd::LauncherException& e) {
    // Every other LauncherException is printed in the same form but exits with 1, the status the
    // help text gives for files that cannot be read or written or are not launcher archives.
    std::fprintf(stderr, "vdpack: %s\n", e.message().c_str());
    return 1;
  }
}
