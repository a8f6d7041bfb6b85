/*
 * Reads tag-file text in place and writes it back. TagTextParser walks the adopted buffer one line
 * at a time through nextLine, which counts the line in tags_.lineCounter_ and trims the line in
 * place. A line ending in a colon opens a block of values closed by "/:", and any other line is
 * "name: value". Each tag goes to TagFile::define as views into the buffer. formatTagText writes
 * entries back in the form the parser reads.
 */
#include "archive/tag_text.h"

#include <algorithm>
#include <string_view>

namespace vd {
namespace {

constexpr const char* kBlanks = " \t\n\r";
constexpr std::string_view kBlockEnd = "/:";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isTagBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimTagBlanks(std::string_view text) {
  size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return std::string_view();
  size_t last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// A value needs quotes when reading it bare would lose text: the trim would drop its edge blanks,
// an empty value would leave an empty line, and a leading quote would be read as quoting.
bool needsQuotes(const std::string& value) {
  return value.empty() || isTagBlank(value.front()) || isTagBlank(value.back()) ||
         value.find('"') != std::string::npos;
}

std::string formatValue(const std::string& value) {
  // For example, "a\"b" is written as `  "a""b"` with a newline, each inner quote doubled.
  if (!needsQuotes(value)) return "  " + value + "\n";
  std::string quoted = "  \"";
  for (char c : value) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"\n";
}

}  // namespace

TagTextParser::TagTextParser(TagFile& tags, std::span<char> text) : tags_(tags), text_(text) {
  if (std::string_view(text_.data(), text_.size()).starts_with(kByteOrderMark))
    position_ = kByteOrderMark.size();
}

void TagTextParser::run() {
  while (!atEnd()) {
    std::string_view line = nextLine();
    if (!line.empty()) parseTagLine(line);
  }
}

std::string_view TagTextParser::nextLine() {
  std::string_view text(text_.data(), text_.size());
  // A last line with no newline ends at the text's end, and position_ then passes text_.size(), so
  // atEnd() holds.
  size_t end = std::min(text.find('\n', position_), text.size());
  size_t first = position_;
  position_ = end + 1;
  ++tags_.lineCounter_;
  while (first < end && isTagBlank(text_[first])) ++first;
  while (end > first && isTagBlank(text_[end - 1])) --end;
  char* begin = text_.data() + first;
  char* last = text_.data() + end;
  // A carriage return inside the line goes as well, and the line is trimmed again.
  if (std::find(begin, last, '\r') != last) last = std::remove(begin, last, '\r');
  return trimTagBlanks(std::string_view(begin, static_cast<size_t>(last - begin)));
}

std::string_view TagTextParser::unquote(std::string_view line, size_t quote) {
  // The reader's error positions count within the line.
  std::string lineText(line);
  int position = static_cast<int>(quote) + 1;
  std::string value = readQuotedArgument(lineText, position, true);
  // The unquoted value overwrites the line starting at the opening quote, so the returned view
  // lies in the adopted buffer as define() requires.
  char* target = text_.data() + (line.data() - text_.data()) + quote;
  value.copy(target, value.size());
  return std::string_view(target, value.size());
}

void TagTextParser::parseTagLine(std::string_view line) {
  size_t colon = line.find(':');
  if (colon == std::string_view::npos)
    tags_.syntaxError(tags_.lineCounter_, "Missing colon at the end of the tag name.");
  std::string_view name = trimTagBlanks(line.substr(0, colon));
  // A colon as the line's last character opens a block, and the values follow on the lines below
  // it.
  if (colon + 1 == line.size()) {
    parseBlock(name);
    return;
  }
  size_t start = line.find_first_not_of(kBlanks, colon + 1);
  if (start == std::string_view::npos) tags_.syntaxError(tags_.lineCounter_, "Invalid tag format.");
  // Only a value whose first character is a double quote is unquoted; otherwise the rest of the
  // line is the value, quotes and all.
  std::string_view value = line[start] == '"' ? unquote(line, start) : line.substr(start);
  const TagValueText values[] = {{value, tags_.lineCounter_}};
  tags_.define(name, values);
}

void TagTextParser::parseBlock(std::string_view name) {
  // A missing "/:" is reported at the line where the block opened, not at the end of the text.
  const int tagLine = tags_.lineCounter_;
  blockValues_.clear();
  for (;;) {
    if (atEnd()) tags_.syntaxError(tagLine, "Missing /: tag completer.");
    std::string_view value = nextLine();
    // A value that is empty after unquoting is skipped like a blank line, and one that reads "/:"
    // ends the block even if it was quoted.
    if (!value.empty() && value.front() == '"') value = unquote(value, 0);
    if (value.empty()) continue;
    if (value == kBlockEnd) break;
    blockValues_.push_back({value, tags_.lineCounter_});
  }
  tags_.define(name, blockValues_);
}

std::string formatTagText(const std::vector<TagFile::Entry>& entries) {
  std::string text;
  for (const auto& [name, values] : entries) {
    if (values.empty()) continue;
    // The reader skips a byte order mark at the start: a first name that begins with the
    // mark's bytes is written after a mark of the file's own, so that it reads back whole.
    if (text.empty() && name.starts_with(kByteOrderMark)) text = kByteOrderMark;
    text += name + ":";
    // A single value goes on the name's line, as in "name:  value", and more values go in a block:
    // "name:", then each value on its own line, then "/:".
    if (values.size() == 1) {
      text += formatValue(values.front());
      continue;
    }
    text += "\n";
    for (const std::string& value : values) text += formatValue(value);
    text += std::string(kBlockEnd) + "\n";
  }
  return text;
}

}  // namespace vd
