#include "brand_text.h"

#include <cstdint>

#include "core/exceptions.h"

namespace vd::pack {
namespace {

// The length of the sequence a UTF-8 lead byte starts, or 0 for a byte that cannot lead.
int sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The code points of `text`; overlong forms, surrogates and values beyond U+10FFFF are refused.
std::u32string codePoints(const std::string& text) {
  std::u32string points;
  for (size_t at = 0; at < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    const int length = sequenceLength(lead);
    if (length == 0 || at + length > text.size())
      throw LauncherException("\"" + text + "\" is not UTF-8 text");
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
      const unsigned char next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) throw LauncherException("\"" + text + "\" is not UTF-8 text");
      point = point << 6 | (next & 0x3F);
    }
    const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
    if (overlong || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
      throw LauncherException("\"" + text + "\" is not UTF-8 text");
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
    if (byte < 0x20 || byte == 0x7F) return true;
  }
  return false;
}

}  // namespace vd::pack
