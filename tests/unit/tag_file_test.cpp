/*
 * Checks the tag reader and writer through their public calls: each text goes into a temporary
 * stream, is parsed into a TagFile and compared as a ParseResult with the expected entries or
 * error message. The cases cover the line format (names, colons, quoting, blocks closed by a "/:"
 * line, carriage returns, a leading byte order mark), parsing a byte region of a stream, keeping
 * what was read before a syntax error, editing after a parse, reading booleans, writing and
 * reading back, and readQuotedArgument on its own. Each test resets process-wide state before and
 * after it, so settings made by one test do not carry into the next.
 */
#include "archive/tag_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/exceptions.h"
#include "core/log.h"
#include "core/process_wide.h"
#include "scratch_directory.h"

namespace vd {
namespace {

using Entries = std::vector<TagFile::Entry>;

// A stream holding `text`, as a file on disk would.
struct TextStream {
  // Rewinding after the write puts the read position back at the start, so the stream reads as a
  // freshly opened file would.
  explicit TextStream(const std::string& text) : file(std::tmpfile()) {
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
  }
  // Closing the file also deletes it, so each TextStream owns its file for exactly its own
  // lifetime.
  ~TextStream() { std::fclose(file); }
  std::FILE* file;
};

// The parsed entries, or the message of the failure prefixed with "error: ".
struct ParseResult {
  Entries entries;
  std::string error = {};
  // Defaulted equality compares entries and error together, so EXPECT_EQ tells a wrong value apart
  // from an unexpected failure.
  bool operator==(const ParseResult&) const = default;
};

// Lets gtest print a ParseResult in failure output. An error shows only its message; otherwise
// each entry prints as its bracketed name and its values in angle brackets, e.g. {"KEY", {"a",
// "b"}} prints "[KEY] <a> <b>; ".
std::ostream& operator<<(std::ostream& out, const ParseResult& result) {
  if (!result.error.empty()) return out << "error: " << result.error;
  for (const auto& [name, values] : result.entries) {
    out << "[" << name << "]";
    for (const std::string& value : values) out << " <" << value << ">";
    out << "; ";
  }
  return out;
}

// The default length -1 makes the whole-text cases read to the end of the stream. A
// LauncherException from parse becomes a result that holds only its message, and loaded() is
// checked only on the success path.
ParseResult parseText(const std::string& text, int64_t start = 0, int64_t length = -1) {
  TextStream stream(text);
  TagFile tags;
  try {
    tags.parse(stream.file, "test.txt", start, length);
  } catch (const LauncherException& e) {
    // Syntax errors arrive here as well: the "Syntax error in test.txt" rows depend on their being
    // LauncherExceptions.
    return {{}, e.message()};
  }
  EXPECT_TRUE(tags.loaded());
  return {tags.entries(), ""};
}

// Builds the expected result of a failing row: no entries, only the message.
ParseResult fails(const std::string& message) { return {{}, message}; }

// One row of the table test; `what` labels the row in failure output.
struct ParseCase {
  const char* what;
  std::string text;
  ParseResult expected;
};

class TagFileTest : public ::testing::Test {
 protected:
  // Reset on both sides, so process-wide settings such as a log file set by a test do not reach
  // the next one.
  void SetUp() override { resetProcessWide(); }
  void TearDown() override { resetProcessWide(); }
};

TEST_F(TagFileTest, ParsesTheTextFormat) {
  // Prefix of every syntax error. The text line number that follows counts from 1 over all lines,
  // blank and block lines included.
  const std::string kSyntax = "Syntax error in test.txt at line ";
  const ParseCase cases[] = {
      {"plain value", "KEY:value", {{{"KEY", {"value"}}}}},
      {"colon inside the value", "KEY: a:b", {{{"KEY", {"a:b"}}}}},
      {"name with inner spaces", "NAME WITH SPACE : x", {{{"NAME WITH SPACE", {"x"}}}}},
      {"blanks round the value", "KEY:   value  ", {{{"KEY", {"value"}}}}},
      {"quoted value with doubled quotes",
       "KEY: \"a \"\"b\"\" c\" tail",
       {{{"KEY", {"a \"b\" c"}}}}},
      {"quoted value keeps its blanks", "KEY: \"  x  \"", {{{"KEY", {"  x  "}}}}},
      {"missing closing quote", "KEY: \"abc",
       fails("Expected double quote to end argument near 6")},
      {"file ends inside a block", "\nB: 1\nA:\n  x\n",
       fails(kSyntax + "3 ==> Missing /: tag completer.")},
      {"comment-like line without colon", "A: 1\n# a comment",
       fails(kSyntax + "2 ==> Missing colon at the end of the tag name.")},
      {"redefinition replaces and moves", "A: 1\nB: 2\nA: 3",
       {{{"B", {"2"}}, {"A", {"3"}}}}},
      {"instruction script",
       "DESC: Vandrel Native Installer\nINSTRUCTIONS:\nINITIALIZE_UI\nINSTALL_JVM 1\n"
       ":DO_INSTALL_DONE\n/:\n",
       {{{"DESC", {"Vandrel Native Installer"}},
         {"INSTRUCTIONS", {"INITIALIZE_UI", "INSTALL_JVM 1", ":DO_INSTALL_DONE"}}}}},
      {"CR LF line ends",
       "DESC: Vandrel Native Installer\r\nINSTRUCTIONS:\r\nINITIALIZE_UI\r\nINSTALL_JVM 1\r\n"
       ":DO_INSTALL_DONE\r\n/:\r\n",
       {{{"DESC", {"Vandrel Native Installer"}},
         {"INSTRUCTIONS", {"INITIALIZE_UI", "INSTALL_JVM 1", ":DO_INSTALL_DONE"}}}}},
      {"carriage returns anywhere", "K\rEY: va\rlue\r", {{{"KEY", {"value"}}}}},
      {"block lines: quoted, empty, quoted end",
       "A:\n  \"  spaced  \"\n\n  \"\"\n  plain value\n  \"/:\"\nB: 2",
       {{{"A", {"  spaced  ", "plain value"}}, {"B", {"2"}}}}},
      {"empty block removes the tag", "A: 1\nB: 2\nA:\n/:", {{{"B", {"2"}}}}},
      {"unclosed quote in a block", "A:\n\"abc\n/:",
       fails("Expected double quote to end argument near 1")},
      {"empty lines and blank lines", "\n   \n\t\nA: 1\n\n", {{{"A", {"1"}}}}},
      {"line counter counts block lines", "A:\n x\n/:\nbad line",
       fails(kSyntax + "4 ==> Missing colon at the end of the tag name.")},
      {"empty text", "", {}},
      {"byte order mark at the start", "\xEF\xBB\xBF" "A: 1\nB: 2",
       {{{"A", {"1"}}, {"B", {"2"}}}}},
      {"byte order mark before a block, CR LF", "\xEF\xBB\xBF" "A:\r\n x\r\n/:\r\n",
       {{{"A", {"x"}}}}},
      {"byte order mark alone", "\xEF\xBB\xBF", {}},
      {"byte order mark elsewhere is text", "A: 1\n\xEF\xBB\xBF" "B: \xEF\xBB\xBF",
       {{{"A", {"1"}}, {"\xEF\xBB\xBF" "B", {"\xEF\xBB\xBF"}}}}},
      {"two byte order marks: the second is text", "\xEF\xBB\xBF\xEF\xBB\xBF" "A: 1",
       {{{"\xEF\xBB\xBF" "A", {"1"}}}}},
      {"byte order mark keeps the line numbers", "\xEF\xBB\xBF" "no colon",
       fails(kSyntax + "1 ==> Missing colon at the end of the tag name.")},
  };
  // Each row parses its text from offset 0 to the end of the stream. The carriage-return rows show
  // that every CR is dropped wherever it stands, so "K\rEY" reads as KEY.
  for (const ParseCase& c : cases) EXPECT_EQ(parseText(c.text), c.expected) << c.what;
}

TEST_F(TagFileTest, ParsesARegionOfTheStream) {
  // Four filler bytes on each side. Start 4 skips "XXXX", and length 13 is "A: 1\n" (5) + "B:\n"
  // (3) + " y\n" (3) + "/:" (2), ending just before "ZZZZ".
  const std::string text = "XXXXA: 1\nB:\n y\n/:ZZZZ";
  // The full region ends exactly after "/:", so the block is closed although no line feed follows
  // it.
  EXPECT_EQ(parseText(text, 4, 13), (ParseResult{{{"A", {"1"}}, {"B", {"y"}}}}));
  // The last line of the region has no line feed; the block is still open at its end.
  EXPECT_EQ(parseText(text, 4, 10),
            fails("Syntax error in test.txt at line 2 ==> Missing /: tag completer."));
  // Length 5 covers only "A: 1\n".
  EXPECT_EQ(parseText(text, 4, 5), (ParseResult{{{"A", {"1"}}}}));
  // A region that runs past the end of the stream stops at the end.
  EXPECT_EQ(parseText("A: 1", 0, 1000), (ParseResult{{{"A", {"1"}}}}));
  // A negative start cannot be read and gives the read error, not a syntax error.
  EXPECT_EQ(parseText(text, -1, 4), fails("Unable to read tag file."));
  // An embedded file saved with a byte order mark starts its region with it.
  EXPECT_EQ(parseText("XX\xEF\xBB\xBF" "A: 1\nYY", 2, 8), (ParseResult{{{"A", {"1"}}}}));
}

TEST_F(TagFileTest, KeepsTheTagsReadBeforeASyntaxError) {
  TextStream stream("A: 1\nB:\n x\n y\n/:\nA: 2\nbad line\nC: 3");
  TagFile tags;
  EXPECT_THROW(tags.parse(stream.file, "test.txt", 0, -1), TagSyntaxError);
  EXPECT_EQ(tags.entries(), (Entries{{"B", {"x", "y"}}, {"A", {"2"}}}));
  EXPECT_EQ(tags.valueLine("B", 1), 4);
  EXPECT_EQ(tags.count("C"), 0);
}

// Parsed tags, changed tags and a second parse into the same object all read alike.
TEST_F(TagFileTest, ChangesAfterAParseAndASecondParse) {
  TextStream first("A: 1\nB:\n x\n y\n/:\n");
  TagFile tags;
  tags.parse(first.file, "first.txt", 0, -1);
  // set replaces all of B's values with one value, add appends to A, and set on an unknown name
  // appends a new tag at the end; no existing tag moves.
  tags.set("B", "z");
  tags.add("A", "2");
  tags.set("C", "new");
  EXPECT_EQ(tags.entries(), (Entries{{"A", {"1", "2"}}, {"B", {"z"}}, {"C", {"new"}}}));
  EXPECT_EQ(tags.valueLine("A", 0), 1);
  EXPECT_EQ(tags.valueLine("A", 1), 0);
  EXPECT_EQ(tags.valueLine("B", 0), 0);
  tags.add("B", "again");
  EXPECT_EQ(tags.values("B"), (std::vector<std::string>{"z", "again"}));

  // The second parse goes into the same object. D and A are defined by the new text and move to
  // the end in text order, A's quoted "3" is unquoted, the empty block removes C, and B, which the
  // text does not name, keeps its place and both values.
  TextStream second("D: 4\nA: \"3\"\nC:\n/:\n");
  tags.parse(second.file, "second.txt", 0, -1);
  EXPECT_EQ(tags.entries(), (Entries{{"B", {"z", "again"}}, {"D", {"4"}}, {"A", {"3"}}}));
  // The one-argument form gives 2 here, the line of A in the second text.
  EXPECT_EQ(tags.valueLine("A"), 2);
  // The source name follows the latest parse.
  EXPECT_EQ(tags.sourceName(), "second.txt");
}

// A tag's list of values stays where it is while other tags change, as callers that read a
// list and set other tags of the file rely on.
TEST_F(TagFileTest, AListOfValuesOutlivesChangesOfOtherTags) {
  TextStream stream("PATH_HINT:\n a\n b\n/:\n");
  TagFile tags;
  tags.parse(stream.file, "test.txt", 0, -1);
  // A reference into the tag store, not a copy. It must stay valid and unchanged while 1000 new
  // tags of 100 bytes each and JVM_HOME are set, which the check after the loop relies on.
  const std::vector<std::string>& hints = tags.values("PATH_HINT");
  for (int i = 0; i < 1000; ++i) tags.set("T" + std::to_string(i), std::string(100, 'v'));
  tags.set("JVM_HOME", "/opt/jdk");
  EXPECT_EQ(hints, (std::vector<std::string>{"a", "b"}));
  // The appended value is read through a fresh values() call, not through the reference held
  // above.
  tags.add("PATH_HINT", "c");
  EXPECT_EQ(tags.values("PATH_HINT"), (std::vector<std::string>{"a", "b", "c"}));
}

// Values replaced again and again leave no growing store behind them and read back right.
TEST_F(TagFileTest, ManyChangesOfOneTag) {
  // KEEP stays first throughout. Every seventh round adds a second value after the set, and the
  // next set drops it again. The last round, 19999, is 7 × 2857, so A ends with 19999 % 300 = 199
  // 'a's before "19999", followed by "more19999".
  TagFile tags;
  tags.set("KEEP", "kept");
  for (int i = 0; i < 20000; ++i) {
    tags.set("A", std::string(static_cast<size_t>(i % 300), 'a') + std::to_string(i));
    if (i % 7 == 0) tags.add("A", "more" + std::to_string(i));
  }
  EXPECT_EQ(tags.entries(), (Entries{{"KEEP", {"kept"}},
                                     {"A", {std::string(19999 % 300, 'a') + "19999",
                                            "more19999"}}}));
}

TEST_F(TagFileTest, SyntaxErrorsAreLoggedAsErrors) {
  // Only the first parse shows in the log: the missing colon is logged with an "ERROR: " prefix
  // after a separator line, while the unclosed quote in a value fails without writing a log entry.
  // test.txt is the name parseText passes.
  testing::ScratchDirectory scratch;
  setLogFile(scratch.file("log.txt"));
  parseText("no colon here");
  parseText("A: \"open");
  EXPECT_EQ(testing::ScratchDirectory::read(scratch.file("log.txt")),
            "------------------\n"
            "ERROR: Syntax error in test.txt at line 1 ==> Missing colon at the end of the tag "
            "name.\n");
}

TEST_F(TagFileTest, LoadsAFileByPath) {
  testing::ScratchDirectory scratch;
  std::string path = scratch.file("input.tag");
  testing::ScratchDirectory::write(path, "ACTION: SEARCH\nJVM:\n  a.jvm\n  b.jvm\n/:\n");
  // The path constructor loads the file and records the path as sourceName. The line counter ends
  // at 5, the number of lines in the text: ACTION, JVM:, two values and "/:".
  TagFile tags(path);
  EXPECT_EQ(tags.sourceName(), path);
  EXPECT_EQ(tags.lineCounter(), 5);
  EXPECT_EQ(tags.get("ACTION"), "SEARCH");
  EXPECT_EQ(tags.count("JVM"), 2);
  // get with an index picks one value. Any index outside 0..count-1, like 2 or -1, and any missing
  // name give an empty string, and values() of a missing name is an empty list.
  EXPECT_EQ(tags.get("JVM", 1), "b.jvm");
  EXPECT_EQ(tags.get("JVM", 2), "");
  EXPECT_EQ(tags.get("JVM", -1), "");
  EXPECT_EQ(tags.get("MISSING"), "");
  EXPECT_EQ(tags.count("MISSING"), 0);
  EXPECT_TRUE(tags.values("MISSING").empty());

  std::string missing = scratch.file("missing.tag");
  // A path that does not exist makes the constructor throw with that path in the message.
  try {
    TagFile absent(missing);
    FAIL() << "no exception";
  } catch (const LauncherException& e) {
    EXPECT_EQ(e.message(), "Unable to load input file: " + missing);
  }
}

// Large files read in one pass: each tag is found by name, and a tag given again leaves its
// old place without shifting the rest each time.
TEST_F(TagFileTest, ManyTagsAndManyRedefinitionsKeepTheOrder) {
  std::string distinct;
  for (int i = 0; i < 100000; ++i)
    distinct += "T" + std::to_string(i) + ": " + std::to_string(i) + "\n";
  TextStream many(distinct);
  TagFile tags;
  tags.parse(many.file, "many.txt", 0, -1);
  ASSERT_EQ(tags.entries().size(), 100000u);
  EXPECT_EQ(tags.entries().front(), (TagFile::Entry{"T0", {"0"}}));
  EXPECT_EQ(tags.entries().back(), (TagFile::Entry{"T99999", {"99999"}}));
  EXPECT_EQ(tags.get("T54321"), "54321");
  EXPECT_EQ(tags.valueLine("T54321"), 54322);

  // Alternating redefinitions of A and B each move the tag to the end, so the final "A: last" ends
  // up after the last B. GONE, defined and then removed by an empty block, leaves no entry.
  std::string redefined = "FIRST: kept\n";
  for (int i = 0; i < 50000; ++i)
    redefined += "A: " + std::to_string(i) + "\nB: " + std::to_string(i) + "\n";
  redefined += "A: last\nGONE: x\nGONE:\n/:\n";
  EXPECT_EQ(parseText(redefined),
            (ParseResult{{{"FIRST", {"kept"}}, {"B", {"49999"}}, {"A", {"last"}}}}));
}

// set on an existing name replaces in place, so A stays first, and add appends values to B.
// setJvmLocation writes JVM_HOME, JVM_FILE and JVM_TEMP, the last as "0" for false; the second
// call replaces the three values without moving them.
TEST_F(TagFileTest, SetAndAddKeepPositions) {
  TagFile tags;
  tags.set("A", "1");
  tags.add("B", "x");
  tags.add("B", "y");
  tags.set("A", "2");
  tags.setJvmLocation("/opt/jdk", "/tmp/jvm", true);
  tags.setJvmLocation("/opt/jdk2", "/tmp/jvm2", false);
  EXPECT_EQ(tags.entries(), (Entries{{"A", {"2"}},
                                      {"B", {"x", "y"}},
                                      {"JVM_HOME", {"/opt/jdk2"}},
                                      {"JVM_FILE", {"/tmp/jvm2"}},
                                      {"JVM_TEMP", {"0"}}}));
}

TEST_F(TagFileTest, ReadsBooleansAsShortNumbers) {
  struct Case {
    const char* value;
    bool withDefaultFalse;
    bool withDefaultTrue;
  };
  // Expected readings treat the value as a number kept to its low 16 bits. "12abc" reads 12 and "
  // -3" reads -3, so both are true. "65536" wraps to 0 (false) and "65537" to 1 (true). "abc", ""
  // and "-" hold no digits and give the default. "0" and "+0" give false whatever the default.
  const Case cases[] = {
      {"12abc", true, true}, {"abc", false, true}, {"0", false, false}, {"", false, true},
      {" -3", true, true},   {"+0", false, false}, {"-", false, true},  {"65536", false, false},
      {"65537", true, true},
  };
  for (const Case& c : cases) {
    TagFile tags;
    tags.set("FLAG", c.value);
    EXPECT_EQ(tags.getBoolean("FLAG", false), c.withDefaultFalse) << c.value;
    EXPECT_EQ(tags.getBoolean("FLAG", true), c.withDefaultTrue) << c.value;
  }
  TagFile tags;
  EXPECT_TRUE(tags.getBoolean("MISSING", true));
  // setBoolean stores "1" for true and "0" for false.
  tags.setBoolean("FLAG", true);
  EXPECT_EQ(tags.get("FLAG"), "1");
  tags.setBoolean("FLAG", false);
  EXPECT_EQ(tags.get("FLAG"), "0");
}

TEST_F(TagFileTest, WritesWhatReadsBack) {
  struct Case {
    Entries entries;
    std::string text;
  };
  // A single value is written on the name's line after two spaces; several values go into a block
  // closed by "/:". A value that is empty, starts or ends with a blank, or holds a quote is
  // written quoted, with inner quotes doubled. Inner blanks and colons stay plain.
  const Case cases[] = {
      {{{"A", {"x"}}}, "A:  x\n"},
      {{{"A", {"x", "y"}}}, "A:\n  x\n  y\n/:\n"},
      {{{"A", {""}}}, "A:  \"\"\n"},
      {{{"A", {" lead"}}, {"B", {"trail\t"}}}, "A:  \" lead\"\nB:  \"trail\t\"\n"},
      {{{"A", {"say \"hi\""}}}, "A:  \"say \"\"hi\"\"\"\n"},
      {{{"A", {"in ner", "x:y"}}, {"B", {"1"}}}, "A:\n  in ner\n  x:y\n/:\nB:  1\n"},
      // The reader skips a byte order mark at the start: a first name beginning with one
      // gets one of the file's own.
      {{{"\xEF\xBB\xBF" "A", {"x"}}}, "\xEF\xBB\xBF\xEF\xBB\xBF" "A:  x\n"},
  };
  testing::ScratchDirectory scratch;
  std::string path = scratch.file("out.tag");
  for (const Case& c : cases) {
    TagFile tags;
    for (const auto& [name, values] : c.entries)
      for (const std::string& value : values) tags.add(name, value);
    // Every row overwrites the same path and must read back, through the path constructor, as the
    // entries it was written from.
    tags.write(path);
    EXPECT_EQ(testing::ScratchDirectory::read(path), c.text);
    EXPECT_EQ(TagFile(path).entries(), c.entries);
  }
  // A path that cannot be opened writes nothing and raises nothing.
  TagFile tags;
  tags.set("A", "1");
  tags.write(scratch.file("no/such/dir/out.tag"));
}

TEST_F(TagFileTest, ReadsQuotedArguments) {
  struct Case {
    std::string text;
    int position;
    bool quoted;
    std::string argument;
    int positionAfter;
  };
  // The position is read and updated. With quoted true it starts just after the opening quote, and
  // a doubled quote yields one quote; with quoted false the argument runs to the next blank or
  // tab. Afterwards it is the index just past the argument, or -1 when the text ran out: "\"abc\"
  // rest" read from 1 gives abc and leaves 5, the blank after the closing quote.
  const Case cases[] = {
      {"\"abc\" rest", 1, true, "abc", 5},
      {"\"abc\"", 1, true, "abc", -1},
      {"\"a\"\"b\" x", 1, true, "a\"b", 6},
      {"\"\"\"\"\"\"", 1, true, "\"\"", -1},
      {"\"\"", 1, true, "", -1},
      {"one two", 0, false, "one", 3},
      {"one\ttwo", 4, false, "two", -1},
      {"x ", 1, false, "", 1},
      {"abc", 3, false, "", -1},
  };
  for (const Case& c : cases) {
    int position = c.position;
    EXPECT_EQ(readQuotedArgument(c.text, position, c.quoted), c.argument) << c.text;
    EXPECT_EQ(position, c.positionAfter) << c.text;
  }
  struct Failure {
    std::string text;
    int position;
    std::string message;
  };
  // The number in the message is where the last stretch of quoted text was scanned from: 1 when
  // nothing closes the quote from the start, 5 after the doubled quote in "\"ab\"\"cd", and -1
  // when a doubled quote ends the text. A start past the end, 7, is reported as given.
  const Failure failures[] = {
      {"\"abc", 1, "Expected double quote to end argument near 1"},
      {"\"ab\"\"", 1, "Expected double quote to end argument near -1"},
      {"\"ab\"\"cd", 1, "Expected double quote to end argument near 5"},
      {"abc", 7, "Expected double quote to end argument near 7"},
  };
  for (const Failure& f : failures) {
    int position = f.position;
    try {
      readQuotedArgument(f.text, position, true);
      ADD_FAILURE() << "no exception for " << f.text;
    } catch (const LauncherException& e) {
      EXPECT_EQ(e.message(), f.message) << f.text;
    }
  }
}

}  // namespace
}  // namespace vd
