/*
 * Converts UTF-8 text to the UTF-16 that Windows resources hold, and counts or checks its
 * characters. codePoints decodes each sequence that utf8SequenceLength accepts, and both
 * utf16FromUtf8 and characterCount use it, so both raise LauncherException on bytes that are not
 * UTF-8. hasControlCharacter looks only at the raw bytes.
 */
#include "brand_text.h"

#include <cstdint>

#include "core/exceptions.h"
#include "core/utf8.h"

namespace vd::pack {
namespace {

// The code points of `text`, which must be well-formed UTF-8 (core/utf8.h).
std::u32string codePoints(const std::string& text) {
  std::u32string points;
  for (size_t at = 0; at < text.size();) {
    const size_t length = utf8SequenceLength(text, at);
    if (length == 0) throw LauncherException("\"" + text + "\" is not UTF-8 text");
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    // The lead byte keeps its low 7 - length bits, e.g. 0x7F >> 3 = 0x0F for a three-byte
    // sequence; each continuation byte then shifts in six more bits.
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
      point = point << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    points.push_back(point);
    at += length;
  }
  return points;
}

}  // namespace

std::u16string utf16FromUtf8(const std::string& text) {
  std::u16string units;
  for (char32_t point : codePoints(text)) {
    if (point < 0x10000) {
      units.push_back(static_cast<char16_t>(point));
    } else {
      // A point above 0xFFFF becomes a surrogate pair: U+1F600 - 0x10000 = 0xF600, giving 0xD800 +
      // 0x3D = 0xD83D, then 0xDC00 + 0x200 = 0xDE00.
      point -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
    }
  }
  return units;
}

size_t characterCount(const std::string& text) { return codePoints(text).size(); }

bool hasControlCharacter(const std::string& text) {
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // Every byte of a multi-byte UTF-8 sequence is 0x80 or above, so only ASCII control characters
    // and DEL match.
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

}  // namespace vd::pack
