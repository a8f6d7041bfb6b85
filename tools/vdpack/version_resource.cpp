/*
 * Writes and reads the bytes of a Windows version-information resource. buildVersionResource
 * assembles a tree of Node values: the root holds the fixed file information, with a
 * StringFileInfo of one string table and a VarFileInfo of one translation below it. Node::bytes
 * lays that tree out recursively. parseVersionNumbers and versionText convert between dotted text
 * and the four numbers, and readFileVersion finds the numbers again by scanning resource bytes for
 * the fixed information's signature.
 */
#include "version_resource.h"

#include "byte_fields.h"

namespace vd::pack {
namespace {

constexpr uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr uint32_t kFixedInfoStructVersion = 0x00010000;
constexpr uint32_t kFileFlagsMask = 0x3F;
constexpr uint32_t kFileOsWindows32 = 0x4;
constexpr uint32_t kFileTypeApplication = 0x1;
constexpr uint16_t kBinaryValue = 0;
constexpr uint16_t kTextValue = 1;
constexpr uint16_t kEnglishUs = 0x0409;
constexpr uint16_t kUnicodeCodePage = 1200;
// Thirteen 32-bit fields, as fixedFileInfo writes them: 13 * 4 = 52.
constexpr size_t kFixedInfoSize = 52;

void putText(std::vector<uint8_t>& out, const std::u16string& text) {
  for (char16_t unit : text) appendU16(out, unit);
  appendU16(out, 0);
}

// Pads relative to the start of out; bytes() starts every node on a 4-byte boundary, so this
// alignment holds across the whole resource.
void align4(std::vector<uint8_t>& out) {
  while (out.size() % 4 != 0) out.push_back(0);
}

// One node of the version tree: its length, the value's length (in characters for a text,
// bytes otherwise), its type, its key, then the value and the children, each on a 32-bit
// boundary. The length counts everything but the padding after the node.
struct Node {
  std::u16string key;
  uint16_t type = kTextValue;
  std::vector<uint8_t> value;
  uint16_t valueLength = 0;
  std::vector<Node> children;

  // Six header bytes, filled in at the end once the size is known. For the root, the 15-character
  // key plus terminator ends at byte 6 + 32 = 38, so the fixed information starts at 40.
  std::vector<uint8_t> bytes() const {
    std::vector<uint8_t> out(6, 0);
    putText(out, key);
    align4(out);
    out.insert(out.end(), value.begin(), value.end());
    for (const Node& child : children) {
      align4(out);
      std::vector<uint8_t> data = child.bytes();
      out.insert(out.end(), data.begin(), data.end());
    }
    // The length leaves out any padding after the node; the parent adds that padding before the
    // next child.
    out[0] = static_cast<uint8_t>(out.size());
    out[1] = static_cast<uint8_t>(out.size() >> 8);
    out[2] = static_cast<uint8_t>(valueLength);
    out[3] = static_cast<uint8_t>(valueLength >> 8);
    out[4] = static_cast<uint8_t>(type);
    out[5] = 0;
    return out;
  }
};

Node textNode(const std::u16string& key, const std::u16string& text) {
  Node node{key, kTextValue, {}, static_cast<uint16_t>(text.size() + 1), {}};
  putText(node.value, text);
  return node;
}

std::vector<uint8_t> fixedFileInfo(const VersionNumbers& n) {
  std::vector<uint8_t> out;
  const uint32_t high = static_cast<uint32_t>(n[0]) << 16 | n[1];
  const uint32_t low = static_cast<uint32_t>(n[2]) << 16 | n[3];
  for (uint32_t field : {kFixedInfoSignature, kFixedInfoStructVersion, high, low, high, low,
                         kFileFlagsMask, 0u, kFileOsWindows32, kFileTypeApplication, 0u, 0u, 0u})
    appendU32(out, field);
  return out;
}

}  // namespace

// At most six digits a part are read, so value cannot overflow before the 65535 check. "1.2" gives
// {1,2,0,0}; "", "1." and "1..2" fail on an empty part, "1.2.3.4.5" on a fifth part, and "1a" on
// the 'a'.
std::optional<VersionNumbers> parseVersionNumbers(const std::string& text) {
  VersionNumbers numbers{};
  size_t part = 0;
  size_t at = 0;
  while (true) {
    if (part == numbers.size()) return std::nullopt;
    size_t end = at;
    uint32_t value = 0;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - at < 6)
      value = value * 10 + static_cast<uint32_t>(text[end++] - '0');
    if (end == at || value > 0xFFFF) return std::nullopt;
    numbers[part++] = static_cast<uint16_t>(value);
    if (end == text.size()) return numbers;
    if (text[end] != '.') return std::nullopt;
    at = end + 1;
  }
}

std::string versionText(const VersionNumbers& n) {
  return std::to_string(n[0]) + "." + std::to_string(n[1]) + "." + std::to_string(n[2]) + "." +
         std::to_string(n[3]);
}

std::vector<uint8_t> buildVersionResource(const VersionInfo& info) {
  Node table{u"040904B0", kTextValue, {}, 0, {}};
  for (const auto& [name, text] : info.strings) table.children.push_back(textNode(name, text));
  Node strings{u"StringFileInfo", kTextValue, {}, 0, {table}};
  // Language 0x0409 and code page 1200 (0x04B0) spell the table key 040904B0, so this translation
  // names that table.
  Node translation{u"Translation", kBinaryValue, {}, 4, {}};
  appendU16(translation.value, kEnglishUs);
  appendU16(translation.value, kUnicodeCodePage);
  Node variables{u"VarFileInfo", kTextValue, {}, 0, {translation}};
  Node root{u"VS_VERSION_INFO",
            kBinaryValue,
            fixedFileInfo(info.numbers),
            kFixedInfoSize,
            {strings, variables}};
  return root.bytes();
}

std::optional<VersionNumbers> readFileVersion(const std::vector<uint8_t>& resource) {
  // The fixed information follows the root's key on a 32-bit boundary; its signature marks it.
  for (size_t at = 0; at + kFixedInfoSize <= resource.size(); at += 4) {
    if (readU32(resource, at) != kFixedInfoSignature) continue;
    const uint32_t high = readU32(resource, at + 8);
    const uint32_t low = readU32(resource, at + 12);
    return VersionNumbers{static_cast<uint16_t>(high >> 16), static_cast<uint16_t>(high),
                          static_cast<uint16_t>(low >> 16), static_cast<uint16_t>(low)};
  }
  return std::nullopt;
}

}  // namespace vd::pack
