/*
 * Decides whether a name taken from an archive may be written as a plain file name on every target
 * system, and escapes names for messages. nameProblem holds every rule and returns the reason, so
 * isPlainFileName and checkEntryName cannot disagree. isWindowsDeviceName cuts off the extension
 * and trailing spaces, then compares what remains, ignoring case, with the fixed device names and
 * with COM or LPT followed by a port digit.
 */
#include "archive/entry_name.h"

#include <array>
#include <cctype>
#include <string_view>

#include "core/exceptions.h"
#include "core/utf8.h"

namespace vd {
namespace {

// The array has no terminator; the range-for visits all six, including the NUL byte, which
// std::string::find matches inside the name.
constexpr char kForbiddenCharacters[] = {'\\', '/', ':', '\0', '\n', '\r'};

constexpr std::array<std::string_view, 6> kDeviceNames = {"CON", "PRN",    "AUX",
                                                          "NUL", "CONIN$", "CONOUT$"};

// Only `text` is folded to upper case, so `upper` must already be written in capitals.
bool equalsIgnoringCase(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != upper[i]) return false;
  return true;
}

// COM and LPT take a digit or a superscript one, two or three (in the Windows code page or
// in UTF-8).
bool isPortNumber(std::string_view suffix) {
  // A single byte is either a digit or one of the three superscript bytes; any two-byte suffix
  // must be the UTF-8 form of those superscripts. "COM10" has the suffix "10", which matches
  // neither, so it is no device.
  if (suffix.size() == 1)
    return std::isdigit(static_cast<unsigned char>(suffix[0])) || suffix == "\xB9" ||
           suffix == "\xB2" || suffix == "\xB3";
  return suffix == "\xC2\xB9" || suffix == "\xC2\xB2" || suffix == "\xC2\xB3";
}

bool isPortName(std::string_view base) {
  // At least one byte must follow the prefix: "COM" alone is not a port, but "COM1" is.
  if (base.size() < 4) return false;
  std::string_view port = base.substr(0, 3);
  return (equalsIgnoringCase(port, "COM") || equalsIgnoringCase(port, "LPT")) &&
         isPortNumber(base.substr(3));
}

// By hand, not snprintf: on Windows that links the runtime's whole formatter.
void appendEscape(std::string& shown, unsigned char byte) {
  constexpr char kHex[] = "0123456789abcdef";
  shown += "\\x";
  // The high nibble comes first, then the low one: 0x1B gives "\x1b".
  shown += kHex[byte >> 4];
  shown += kHex[byte & 0xF];
}

#ifndef _WIN32
bool isC1Control(const std::string& text, size_t at) {
  // This reads text[at + 1]. It is called only after a nonzero sequence length, so that byte
  // exists; 0xC2 followed by a byte below 0xA0 encodes U+0080 to U+009F.
  return static_cast<unsigned char>(text[at]) == 0xC2 &&
         static_cast<unsigned char>(text[at + 1]) < 0xA0;
}
#endif

}  // namespace

bool isWindowsDeviceName(const std::string& name) {
  // Windows reads the part before the first dot, without trailing spaces, as the device.
  std::string_view base(name);
  // "aux.jar" becomes "aux". Without a dot, find gives npos, which keeps the whole name.
  base = base.substr(0, base.find('.'));
  // "CON  " becomes "CON". A name made only of spaces gives npos + 1, which is 0, leaving an empty
  // base.
  base = base.substr(0, base.find_last_not_of(' ') + 1);
  for (std::string_view device : kDeviceNames)
    if (equalsIgnoringCase(base, device)) return true;
  return isPortName(base);
}

namespace {

// Why the name is refused; empty when it is not.
std::string nameProblem(const std::string& name) {
  const char* notPlain = "it must be a plain file name without a directory.";
  if (name.empty() || name == "." || name == "..") return notPlain;
  for (char c : kForbiddenCharacters)
    if (name.find(c) != std::string::npos) return notPlain;
  // The name is known not to be empty here, so back() is valid.
  if (name.back() == '.' || name.back() == ' ')
    return "it ends in a dot or a space, which Windows drops.";
  if (isWindowsDeviceName(name)) return "Windows takes it for a device.";
  return std::string();
}

}  // namespace

bool isPlainFileName(const std::string& name) { return nameProblem(name).empty(); }

void checkEntryName(const std::string& name) {
  std::string problem = nameProblem(name);
  if (problem.empty()) return;
  throw LauncherException("Invalid embedded file name \"" + escapedName(name) + "\": " + problem);
}

std::string escapedName(const std::string& name) {
  std::string shown;
  for (size_t i = 0; i < name.size(); ++i) {
    auto byte = static_cast<unsigned char>(name[i]);
    // Control bytes and DEL are escaped on every build; the UTF-8 handling below is POSIX-only.
    if (byte < 0x20 || byte == 0x7F) {
      appendEscape(shown, byte);
      continue;
    }
#ifndef _WIN32
    if (byte >= 0x80) {
      size_t length = utf8SequenceLength(name, i);
      if (length == 0 || isC1Control(name, i)) {
        appendEscape(shown, byte);
      } else {
        shown.append(name, i, length);
        // Adding length - 1 lets the loop's own increment land on the byte after the sequence.
        i += length - 1;
      }
      continue;
    }
#endif
    shown += static_cast<char>(byte);
  }
  return shown;
}

}  // namespace vd
