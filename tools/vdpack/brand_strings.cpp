/*
 * Reads, writes and edits Windows string table blocks. decodeStringBlock reads the 16
 * length-prefixed strings, encodeStringBlock writes them back, and replaceInStringBlock decodes a
 * block, replaces text in each string and re-encodes only when something changed, so an untouched
 * block keeps its exact bytes, including any trailing ones.
 */
#include "brand_strings.h"

#include <limits>

#include "byte_fields.h"
#include "core/exceptions.h"

namespace vd::pack {
namespace {

bool replaceAll(std::u16string& text, const std::u16string& from, const std::u16string& to) {
  bool replaced = false;
  // An empty `from` would match at every position; returning false leaves the text unchanged.
  if (from.empty()) return false;
  // The search resumes after the inserted text, so a `to` that contains `from` is not replaced
  // again: "ab" to "xaby" in "ab ab" gives "xaby xaby".
  for (size_t at = 0; (at = text.find(from, at)) != std::u16string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
    replaced = true;
  }
  return replaced;
}

}  // namespace

std::vector<std::u16string> decodeStringBlock(const std::vector<uint8_t>& data) {
  std::vector<std::u16string> strings;
  size_t at = 0;
  for (size_t i = 0; i < kStringsPerBlock; ++i) {
    if (at + 2 > data.size()) throw LauncherException("a string table block is cut short");
    const size_t length = readU16(data, at);
    at += 2;
    // For example, a length of 3 at offset 0 needs 2 + 6 bytes.
    if (at + 2 * length > data.size()) throw LauncherException("a string table block is cut short");
    std::u16string text;
    for (size_t unit = 0; unit < length; ++unit, at += 2) text.push_back(readU16(data, at));
    strings.push_back(std::move(text));
  }
  return strings;
}

std::vector<uint8_t> encodeStringBlock(const std::vector<std::u16string>& strings) {
  if (strings.size() > kStringsPerBlock)
    throw LauncherException("a string table block holds 16 strings");
  std::vector<uint8_t> data;
  for (size_t i = 0; i < kStringsPerBlock; ++i) {
    // Missing strings are written as length 0 with no units.
    const std::u16string text = i < strings.size() ? strings[i] : std::u16string();
    if (text.size() > std::numeric_limits<uint16_t>::max())
      throw LauncherException("a string of a string table is longer than 65535 units");
    appendU16(data, static_cast<uint16_t>(text.size()));
    for (char16_t unit : text) appendU16(data, unit);
  }
  return data;
}

bool replaceInStringBlock(std::vector<uint8_t>& data, const std::u16string& from,
                          const std::u16string& to) {
  std::vector<std::u16string> strings = decodeStringBlock(data);
  bool replaced = false;
  // The call comes before `||` so every string is processed; with `replaced` first, the short
  // circuit would skip the rest after the first match.
  for (std::u16string& text : strings) replaced = replaceAll(text, from, to) || replaced;
  if (replaced) data = encodeStringBlock(strings);
  return replaced;
}

}  // namespace vd::pack
