// The instruction program read as the interpreter reads it, without running it: every
// command known, every argument there and readable, every label and file id it names present.
#include <set>
#include <string>
#include <vector>

#include "archive/file_index.h"
#include "check_context.h"
#include "check_tables.h"
#include "core/exceptions.h"
#include "core/text_scan.h"

namespace vd::pack {
namespace {

// The tag whose values are the program's lines, each holding one instruction or one label.
constexpr const char* kProgramTag = "INSTRUCTIONS";

// Why a variable reference ("N1", "S10") would not read, or empty.
std::string variableProblem(const std::string& ref) {
  if (ref.size() < 2) return "Variable references must be at least 2 characters (e.g. N1 and S10).";
  // Clearing bit 0x20 upper-cases an ASCII letter, so "n3" reads as N3.
  const char type = static_cast<char>(ref[0] & ~0x20);
  if (type != 'N' && type != 'S')
    return "Invalid variable reference (" + ref +
           "). Must use N or S as the variable type, e.g. N2 or S1.";
  const std::optional<int32_t> number = readNumber32(ref.substr(1));
  // The allowed range depends on the type: N1 to N5 and S1 to S10, so "N6" fails while "S6"
  // passes; a number readNumber32 cannot read fails too.
  if (!number || *number < 1 || *number > (type == 'N' ? 5 : 10))
    return "Variable number is invalid (" + ref.substr(1) + ")";
  return std::string();
}

// Why the @...@ references of an argument would not expand, or empty.
std::string referencesProblem(const std::string& text) {
  // Each '@' opens a reference that the next '@' closes, and the search resumes after the closing
  // one. "@S1@ and @N2@" checks S1, then N2; "@@" is an empty pair and passes.
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
    const size_t close = text.find('@', at + 1);
    // An '@' with no partner after it makes the whole argument fail.
    if (close == std::string::npos) return "Invalid variable specification.";
    if (close > at + 1) {
      std::string problem = variableProblem(text.substr(at + 1, close - at - 1));
      if (!problem.empty()) return problem;
    }
    at = close + 1;
  }
  return std::string();
}

// Any '@' marks an argument as a reference, so readArgument checks it for expansion instead of as
// a literal.
bool holdsReference(const std::string& text) { return text.find('@') != std::string::npos; }

// The launcher's complaint about a literal argument of that kind, or empty.
std::string literalProblem(ArgumentKind kind, const std::string& word, const char* wrongMode) {
  // Short arguments need only pass readNumber16. Every other kind must read as a 32-bit number; a
  // boolean must then be 0 or 1, and a mode 0 to 2, where a bad mode reports the argument's own
  // missing message.
  if (kind == ArgumentKind::kShort)
    return readNumber16(word) ? "" : " Invalid numeric expression (" + word + ")";
  const std::optional<int32_t> number = readNumber32(word);
  if (!number) return "Invalid numeric expression (" + word + ")";
  if (kind == ArgumentKind::kBoolean && *number != 0 && *number != 1)
    return " Invalid boolean value (" + word + ")";
  if (kind == ArgumentKind::kMode && (*number < 0 || *number > 2)) return wrongMode;
  return std::string();
}

// LAUNCH's file name: a word, or a double-quoted argument in which two quotes stand for one.
bool readFileName(const std::string& line, size_t& position, std::string& name) {
  while (position < line.size() && isBlank(line[position])) ++position;
  if (position >= line.size()) return false;
  // An unquoted name is one token. A quoted name runs to the first quote that is not doubled and
  // keeps its quotes: in `"my ""jvm"" file" x` the name is `"my ""jvm"" file"`.
  if (line[position] != '"') return nextToken(line, position, name);
  size_t at = position + 1;
  for (;;) {
    at = line.find('"', at);
    if (at == std::string::npos)
      throw LauncherException("Expected ending quote in " + line.substr(position) +
                              ":  Invalid jvm file name specified in LAUNCH.");
    // A doubled quote is skipped as a pair, so the search goes on past it.
    if (at + 1 < line.size() && line[at + 1] == '"') {
      at += 2;
      continue;
    }
    name = line.substr(position, at + 1 - position);
    position = at + 1;
    return true;
  }
}

// Checks one program tag file line by line. Labels are gathered before any line is checked, so
// GOTO may jump forward. The first FIND_JVM or VERIFY is recorded in plan_.use for the jvm file
// check. report_.fail does not return, so the first error ends the check, while warnings let it go
// on.
class ProgramCheck {
 public:
  ProgramCheck(const LoadedTagFile& program, PlanUnderCheck& plan, CheckReport& report)
      : tags_(*program.tags), path_(program.file->path), plan_(plan), report_(report) {}

  void run() {
    checkConsoleTag();
    if (tags_.count(kProgramTag) == 0)
      report_.fail(path_, 0,
                   "has no INSTRUCTIONS block: the launcher would have no program to run");
    const std::vector<std::string>& lines = tags_.values(kProgramTag);
    for (const std::string& line : lines)
      if (line[0] == ':') labels_.insert(line);
    for (size_t i = 0; i < lines.size(); ++i) {
      // line_ is set before each checkLine, so fail and warn name the line being read.
      line_ = tags_.valueLine(kProgramTag, static_cast<int>(i));
      checkLine(lines[i]);
    }
    // This runs after every line, so it knows whether a FIND_JVM or VERIFY was seen here or in a
    // program checked earlier.
    checkVerificationArchive();
  }

 private:
  void fail(const std::string& detail) const { report_.fail(path_, line_, detail); }
  void warn(const std::string& detail) { report_.warn(path_, line_, detail); }

  void checkConsoleTag() {
    if (tags_.count("CONSOLE") == 0) return;
    const std::string value = tags_.get("CONSOLE");
    if (value != "0" && value != "1")
      report_.fail(path_, tags_.valueLine("CONSOLE"),
                   "CONSOLE must be 0 or 1, not \"" + value + "\"");
    // An invalid value has already failed above, so here the value is 0 or 1, and only 1 sets
    // consoleTag.
    plan_.use.consoleTag = value == "1";
  }

  void checkLine(const std::string& line) {
    size_t position = 0;
    std::string word;
    nextToken(line, position, word);
    // The label set holds whole lines, so a label line with any blank never equals ":NAME", and a
    // jump to NAME would not find it.
    if (word[0] == ':') {
      if (line.find_first_of(" \t") != std::string::npos)
        warn("the label line \"" + line +
             "\" holds more than its label: GOTO and JMP0 cannot jump to it");
      return;
    }
    const InstructionCommand* command = findInstructionCommand(word);
    if (!command)
      fail("Invalid command (" + word + "): the commands are " + instructionCommandNames() +
           " (upper case), \"// text\" is a comment and \":NAME\" a label");
    std::vector<std::string> arguments;
    // Arguments are read in the command table's order, each moving position forward; a missing one
    // fails with that argument's own message.
    for (const CommandArgument& argument : command->arguments)
      arguments.push_back(readArgument(*command, argument, line, position));
    const std::string rest = position < line.size() ? trimBlanks(line.substr(position)) : "";
    const std::string name = command->name;
    // Comments and INITIALIZE_UI may carry trailing text; for any other command it only draws a
    // warning.
    if (!rest.empty() && name != "//" && name != "INITIALIZE_UI")
      warn(name + " ignores what follows its arguments: \"" + rest + "\"");
    checkMeaning(command->name, arguments);
  }

  std::string readArgument(const InstructionCommand& command, const CommandArgument& argument,
                           const std::string& line, size_t& position) {
    std::string word;
    if (argument.kind == ArgumentKind::kAssignment) {
      // An assignment takes the whole rest of the line, so position jumps to its end and nothing
      // can follow it.
      checkAssignment(trimBlanks(line.substr(position)), argument.missing);
      position = line.size();
      return word;
    }
    bool found = false;
    if (argument.kind == ArgumentKind::kFileName) {
      try {
        found = readFileName(line, position, word);
      } catch (const LauncherException& e) {
        fail(e.message());
      }
    } else {
      found = nextToken(line, position, word);
    }
    if (!found) fail(argument.missing);
    std::string problem;
    if (holdsReference(word)) {
      problem = referencesProblem(word);
    } else if (argument.kind != ArgumentKind::kLabel && argument.kind != ArgumentKind::kFileName) {
      problem = literalProblem(argument.kind, word, argument.missing);
    }
    // Some literal messages begin with a blank; trimming makes the emptiness test and the final
    // text uniform.
    problem = trimBlanks(problem);
    // The command's name is appended only when the message lacks it, e.g. "Invalid boolean value
    // (2)" becomes "Invalid boolean value (2) in CMD".
    if (!problem.empty() && problem.find(command.name) == std::string::npos)
      problem += std::string(" in ") + command.name;
    if (!problem.empty()) fail(problem);
    return word;
  }

  void checkAssignment(const std::string& statement, const char* missingEquals) {
    const size_t equals = statement.find('=');
    if (equals == std::string::npos) fail(missingEquals);
    const std::string left = trimBlanks(statement.substr(0, equals));
    std::string problem = variableProblem(left);
    if (!problem.empty())
      fail("Invalid variable specified on left hand side of SET statement. " + problem);
    std::string value = trimBlanks(statement.substr(equals + 1));
    if (!value.empty()) {
      // A value that opens with a quote is read as a quoted argument from the character after it;
      // an unquoted value is read from its start.
      int position = value[0] == '"' ? 1 : 0;
      try {
        value = readQuotedArgument(value, position, value[0] == '"');
      } catch (const LauncherException& e) {
        fail(e.message());
      }
    }
    if (holdsReference(value)) {
      problem = referencesProblem(value);
      if (!problem.empty()) fail("Invalid expression specified for SET command " + problem);
    } else if ((left[0] & ~0x20) == 'N' && !readNumber32(value)) {
      fail("Invalid value specified for SET command Invalid numeric expression in " + value);
    }
  }

  // What the arguments name: labels, files, positions.
  void checkMeaning(const std::string& command, const std::vector<std::string>& arguments) {
    // The indexes follow each command's argument list in the table: the label is GOTO's first
    // argument and JMP0's second.
    if (command == "GOTO") checkLabel(arguments[0], "");
    if (command == "JMP0")
      checkLabel(arguments[1], " (the launcher stops there only when the jump is taken)");
    if (command == "FIND_JVM" || command == "VERIFY") noteVerification();
    if (command == "VERIFY") checkVerifiedFile(arguments[2]);
    if (command == "ILAUNCH") checkLaunchedFile(arguments[0]);
    if (command == "EXECUTE_LAUNCHER") checkLauncherPosition(arguments[0]);
    // The warning comes once per program, at the first LAUNCH or ILAUNCH, and only when the plan
    // holds no LaunchScriptFile.
    if ((command == "LAUNCH" || command == "ILAUNCH") && !plan_.hasFileOfType(LaunchScriptFile) &&
        !launchWarned_) {
      launchWarned_ = true;
      warn(command +
           " needs a launch script, and the launcher holds none (LaunchScriptFile, "
           "type 2): it launches nothing unless an input file names one");
    }
  }

  void checkLabel(const std::string& label, const std::string& when) {
    // A label given by reference is known only at run time, so it is accepted unchecked.
    if (holdsReference(label) || labels_.count(":" + label)) return;
    fail("Label not found (" + label + "): no line \":" + label + "\"" + when);
  }

  void noteVerification() {
    // Only the first FIND_JVM or VERIFY is recorded, across all programs checked with this plan.
    if (plan_.use.findOrVerifyLine != 0) return;
    plan_.use.findOrVerifyLine = line_;
    plan_.use.findOrVerifyFile = path_;
  }

  void checkVerifiedFile(const std::string& id) {
    if (holdsReference(id)) return;
    const PackFile* file = plan_.fileWithId(*readNumber32(id));
    if (!file)
      fail("VERIFY names the file id " + id +
           ", which no embedded file has: the launcher stops with \"Cannot verify jvm file at "
           "index " +
           id + " because it does not exist.\"");
    // A file of any type other than JvmFile fails, since VERIFY proves only a JVM.
    if (file->type != JvmFile)
      fail("VERIFY: the file id " + id + " is " + describeFile(*file) + ", not a JvmFile");
  }

  // A missing id is the usual way to end a program with -1; only a file of another type is
  // a mistake.
  void checkLaunchedFile(const std::string& id) {
    if (holdsReference(id)) return;
    const PackFile* file = plan_.fileWithId(*readNumber32(id));
    if (file && file->type != JvmFile)
      fail("ILAUNCH: the file id " + id + " is " + describeFile(*file) + ", not a JvmFile");
  }

  void checkLauncherPosition(const std::string& text) {
    if (holdsReference(text)) return;
    // Positions index plan.files directly: with three files, 0 to 2 are valid and 3 fails.
    const int32_t position = *readNumber32(text);
    const std::vector<PackFile>& files = plan_.plan.files;
    if (position < 0 || position >= static_cast<int32_t>(files.size()))
      fail("EXECUTE_LAUNCHER " + text + ": the launcher holds no file at position " + text +
           " (positions count from 0 in archive order, and there are " +
           std::to_string(files.size()) + " files)");
    const PackFile& file = files[static_cast<size_t>(position)];
    if (file.type != EmbeddedLauncher)
      fail("EXECUTE_LAUNCHER " + text + ": the file at position " + text + " is " +
           describeFile(file) + ", not an EmbeddedLauncher");
  }

  void checkVerificationArchive() {
    // The error is placed at the recorded FIND_JVM or VERIFY line rather than at the current one,
    // and is skipped when none was seen or when a VerifyArchive exists.
    if (plan_.use.findOrVerifyLine == 0 || plan_.hasFileOfType(VerifyArchive)) return;
    report_.fail(plan_.use.findOrVerifyFile, plan_.use.findOrVerifyLine,
                 "FIND_JVM and VERIFY prove a JVM with the verification class, and the launcher "
                 "holds no VerifyArchive (type 5): no JVM would ever pass");
  }

  const TagFile& tags_;
  const std::string& path_;
  PlanUnderCheck& plan_;
  CheckReport& report_;
  // Whole label lines as stored, colon included.
  std::set<std::string> labels_;
  int line_ = 0;
  // Keeps the missing-launch-script warning to one per program.
  bool launchWarned_ = false;
};

}  // namespace

void checkProgram(const LoadedTagFile& program, PlanUnderCheck& plan, CheckReport& report) {
  ProgramCheck(program, plan, report).run();
}

}  // namespace vd::pack
