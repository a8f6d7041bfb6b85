// Argument reading and @reference@ expansion.
#include <cstdint>
#include <vector>

#include "core/exceptions.h"
#include "core/text_scan.h"
#include "instructions/interpreter.h"
#include "instructions/variable_ref.h"
#include "instructions/variable_store.h"

namespace vd {
namespace {

// Expansion ends by itself unless a value brings back a variable that is being expanded; that
// is caught where it happens. What remains unbounded is size: values that refer to others
// several times each can double at every level.
constexpr size_t kMaxExpandedLength = 16 * 1024 * 1024;

const char kEndlessExpansion[] = "Variable expansion does not end (a variable refers to itself).";

std::string tooLongMessage() {
  return "Variable expansion is too long (more than " + std::to_string(kMaxExpandedLength) +
         " characters).";
}

// The variables a character was inserted from, one bit each: S1..S10, then N1..N5; and
// whether it is data (a path a JVM command stored), which no pass reads as a reference.
using Origins = uint32_t;
constexpr Origins kData = Origins{1} << 31;

Origins originOf(const VariableRef& ref) {
  constexpr int kFirstNumericBit = 10;
  return Origins{1} << (ref.type == 'S' ? ref.index - 1 : kFirstNumericBit + ref.index - 1);
}

// The text of a pass, each character with the variables it came from.
struct TracedText {
  std::string text;
  std::vector<Origins> origins;

  void push(char c, Origins from) {
    text += c;
    origins.push_back(from);
  }
};

// Reads the text of one pass, with the values inserted during the pass read before the rest:
// the scan goes on inside an inserted value.
class PassReader {
 public:
  explicit PassReader(const TracedText& text) : text_(text) {}

  bool next(char& c, Origins& from) {
    while (!inserted_.empty() && inserted_.back().position == inserted_.back().value.size())
      inserted_.pop_back();
    if (!inserted_.empty()) {
      Inserted& top = inserted_.back();
      c = top.value[top.position++];
      from = top.origins;
      return true;
    }
    if (position_ == text_.text.size()) return false;
    c = text_.text[position_];
    from = text_.origins[position_++];
    return true;
  }

  void insert(std::string value, Origins from) {
    if (!value.empty()) inserted_.push_back({std::move(value), 0, from});
  }

 private:
  struct Inserted {
    std::string value;
    size_t position;
    Origins origins;
  };
  const TracedText& text_;
  size_t position_ = 0;
  std::vector<Inserted> inserted_;
};

// One pass of expandVariables over `text` into `result`; whether it replaced a reference.
// A reference made of characters that came from the variable it names is a cycle: expanding
// it would bring the same reference back for ever.
bool expandOnePass(const InstructionInterpreter& interpreter, const TracedText& text,
                   const std::string& context, TracedText& result) {
  const std::string base = context + " ";
  PassReader reader(text);
  size_t length = text.text.size();
  bool replacedAny = false;
  char c;
  Origins from;
  while (reader.next(c, from)) {
    if (c != '@' || (from & kData)) {
      result.push(c, from);
      continue;
    }
    std::string name;
    Origins referenceFrom = from;
    bool closed = false;
    while (!closed && reader.next(c, from)) {
      referenceFrom |= from;
      closed = c == '@' && !(from & kData);
      if (!closed) name += c;
    }
    if (!closed) interpreter.raiseInstructionError(base + "Invalid variable specification.");
    referenceFrom &= ~kData;
    if (name.empty()) {  // "@@" stands for one literal "@"
      result.push('@', referenceFrom);
      --length;
      continue;
    }
    const VariableRef ref = parseVariableRef(name, context);
    if (referenceFrom & originOf(ref)) interpreter.raiseInstructionError(base + kEndlessExpansion);
    std::string value = variableText(ref);
    length = length - (name.size() + 2) + value.size();
    if (length > kMaxExpandedLength) interpreter.raiseInstructionError(base + tooLongMessage());
    replacedAny = true;
    const Origins valueFrom = referenceFrom | originOf(ref);
    if (ref.type == 'S' && !isStringVariableScript(ref.index)) {
      for (char d : value) result.push(d, valueFrom | kData);
      continue;
    }
    // The scan goes on inside the inserted value, after its first character. An empty value
    // skips nothing, so that the text right after the reference is still scanned.
    if (value.empty()) continue;
    result.push(value[0], valueFrom);
    reader.insert(value.substr(1), valueFrom);
  }
  return replacedAny;
}

// A leading double quote quotes up to its partner (two quotes inside stand for one);
// otherwise the first word is kept.
std::string unquoteArgument(const std::string& text) {
  const bool quoted = text[0] == '"';
  int position = quoted ? 1 : 0;
  return vd::readQuotedArgument(text, position, quoted);
}

}  // namespace

// Inserted values are expanded again by the next pass, with what they came from: a pass that
// meets a variable inside its own value stops with an error.
void InstructionInterpreter::expandVariables(std::string& text, const std::string& context) const {
  if (text.empty()) raiseInstructionError(context + " Empty expression.");
  if (text.size() > kMaxExpandedLength) raiseInstructionError(context + " " + tooLongMessage());
  TracedText current{text, std::vector<Origins>(text.size(), 0)};
  for (;;) {
    TracedText next;
    const bool replaced = expandOnePass(*this, current, context, next);
    current = std::move(next);
    if (!replaced) break;
  }
  text = std::move(current.text);
}

void InstructionInterpreter::expandArgument(std::string& text, const std::string& context) const {
  if (text.empty()) return;
  text = unquoteArgument(text);
  expandVariables(text, context);
}

std::string InstructionInterpreter::readQuotedArgument(const std::string& line, size_t& position,
                                                       const std::string& context) const {
  // The line's last character never belongs to this argument: another one follows it.
  const size_t end = line.empty() ? 0 : line.size() - 1;
  std::string text;
  bool skipping = true;
  bool quoted = false;
  bool closed = false;
  while (position < end) {
    const char c = line[position++];
    if (skipping) {
      if (isBlank(c)) continue;
      skipping = false;
      if (c == '"') {
        quoted = true;
        text += c;
        continue;
      }
    }
    if (!quoted) {
      if (isBlank(c)) break;
      text += c;
      continue;
    }
    text += c;
    if (c != '"') continue;
    if (position < end && line[position] == '"') {  // an escaped quote: keep the pair
      text += line[position++];
      continue;
    }
    closed = true;
    break;
  }
  if (quoted && !closed)
    throw LauncherException("Expected ending quote in " + text + ":  " + context);
  expandArgument(text, context);
  return text;
}

}  // namespace vd
