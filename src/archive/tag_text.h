#pragma once
// The text side of tag files: the line parser and the writer's formatting.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "archive/tag_file.h"

namespace vd {

// Parses tag file text into a TagFile, counting lines from 1 for its syntax errors. A UTF-8
// byte order mark at the very start of the text is skipped. Names and values are read in
// place: a quoted value or a line with carriage returns is rewritten over its own line (it only
// gets shorter), so that a line costs no string of its own.
class TagTextParser {
 public:
  TagTextParser(TagFile& tags, std::span<char> text);
  void run();

 private:
  bool atEnd() const { return position_ >= text_.size(); }
  // The next line without carriage returns and trimmed of blanks; counts it.
  std::string_view nextLine();
  void parseTagLine(std::string_view line);
  void parseBlock(std::string_view name);
  // The quoted value starting just after the double quote at `quote` of the line, written
  // over the line from `quote` on.
  std::string_view unquote(std::string_view line, size_t quote);

  TagFile& tags_;
  std::span<char> text_;
  size_t position_ = 0;
  std::vector<TagValueText> blockValues_;  // reused by every block
};

// The text the writer puts in a file: single values on the tag's line, several values in a
// block ended by "/:", values that would not read back unquoted in double quotes.
std::string formatTagText(const std::vector<TagFile::Entry>& entries);

}  // namespace vd
