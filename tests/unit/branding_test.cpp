// Branding a Windows launcher: icon files and icon groups, version information, string table
// blocks, the checks of the values and the resource changes made to a stub.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "brand_strings.h"
#include "brand_stub.h"
#include "brand_text.h"
#include "branding.h"
#include "core/exceptions.h"
#include "ico_file.h"
#include "pack_plan.h"
#include "scratch_directory.h"
#include "version_resource.h"

namespace vd::pack {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::ScratchDirectory;

// Writes the low 16 bits of value little-endian, low byte first; higher bits are dropped by the
// casts. For example, 0x8664 becomes 0x64, 0x86.
void put16(Bytes& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
// Writes the low half, then the high half, which gives the four little-endian bytes that icon,
// version and PE headers use.
void put32(Bytes& out, uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}
// Reads two little-endian bytes at `at`; the caller must keep at + 1 inside bytes.
uint16_t get16(const Bytes& bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | bytes[at + 1] << 8);
}
// The high half is cast to 32 bits before the shift, so it lands in bits 16 to 31.
uint32_t get32(const Bytes& bytes, size_t at) {
  return get16(bytes, at) | static_cast<uint32_t>(get16(bytes, at + 2)) << 16;
}

// A bitmap image: its header (planes 1, `bits` per pixel) and some pixel bytes.
Bytes bitmapImage(uint16_t bits, size_t pixels) {
  // Writes header size 40, width 16 and height 32; an icon bitmap's height covers both its colour
  // and mask halves. Planes and bit count follow at offsets 12 and 14. The resize fills the rest
  // of the 40-byte header and the pixels with 0x5A.
  Bytes data;
  put32(data, 40);
  put32(data, 16);
  put32(data, 32);
  put16(data, 1);
  put16(data, bits);
  data.resize(40 + pixels, 0x5A);
  return data;
}

Bytes pngImage() {
  Bytes data = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  data.resize(60, 0x33);
  return data;
}

// One directory entry of an icon file; size is written as both width and height, and 0 stands for
// 256.
struct IcoEntry {
  uint8_t size;
  uint16_t planes;
  uint16_t bits;
  Bytes data;
};

// An icon file with the images after the directory, in order.
Bytes icoFile(const std::vector<IcoEntry>& entries, uint16_t type = 1) {
  // Writes the 6-byte header (reserved 0, type, image count), then one 16-byte entry per image.
  // The first image lies just past the directory; with two entries that is 6 + 32 = 38.
  Bytes out;
  put16(out, 0);
  put16(out, type);
  put16(out, static_cast<uint16_t>(entries.size()));
  size_t offset = 6 + 16 * entries.size();
  for (const IcoEntry& entry : entries) {
    // Width, height, colour count and a reserved byte, one byte each.
    out.push_back(entry.size);
    out.push_back(entry.size);
    out.push_back(0);
    out.push_back(0);
    put16(out, entry.planes);
    put16(out, entry.bits);
    // The byte count and offset sit at entry bytes 8 and 12. For the first entry the offset
    // therefore starts at file byte 6 + 12 = 18.
    put32(out, static_cast<uint32_t>(entry.data.size()));
    put32(out, static_cast<uint32_t>(offset));
    offset += entry.data.size();
  }
  for (const IcoEntry& entry : entries) out.insert(out.end(), entry.data.begin(), entry.data.end());
  return out;
}

// An empty string means the bytes parsed; otherwise this gives the exception's phrase, so the
// cases can compare texts.
std::string icoProblem(const Bytes& bytes) {
  try {
    parseIcoFile(bytes);
    return std::string();
  } catch (const LauncherException& e) {
    return e.message();
  }
}

TEST(IcoFileTest, ReadsBitmapAndPngImagesAndCompletesMissingBitCounts) {
  const Bytes bitmap = bitmapImage(32, 100);
  const Bytes png = pngImage();
  // The first entry gives planes and bits as 0, so the parser has to take them from the bitmap
  // header. The second entry's size 0 is the format's way of writing 256.
  std::vector<IcoImage> images = parseIcoFile(icoFile({{16, 0, 0, bitmap}, {0, 1, 32, png}}));
  ASSERT_EQ(2u, images.size());
  EXPECT_EQ(16, images[0].width);
  EXPECT_EQ(1, images[0].planes);  // from the bitmap's header
  EXPECT_EQ(32, images[0].bitCount);
  EXPECT_EQ(bitmap, images[0].data);
  EXPECT_EQ(0, images[1].width);  // 256
  EXPECT_EQ(png, images[1].data);
}

TEST(IcoFileTest, RefusesWhatIsNoIconWithAPhrase) {
  Bytes outside = icoFile({{16, 1, 32, bitmapImage(32, 8)}});
  // The offset was 22 (6 + 16) and is now 0xFF = 255, past the 70-byte file (22 + a 48-byte
  // image).
  outside[18] = 0xFF;  // the first image's offset
  Bytes cutShort = icoFile({{16, 1, 32, bitmapImage(32, 8)}});
  // The single entry needs bytes 6 to 21, so 20 bytes leave the directory incomplete.
  cutShort.resize(20);
  const struct {
    Bytes bytes;
    const char* problem;
  } cases[] = {
      {{}, "is not an icon file (.ico)"},
      {{'G', 'I', 'F', '8', '9', 'a', 0, 0}, "is not an icon file (.ico)"},
      {icoFile({{16, 1, 32, bitmapImage(32, 8)}}, 2), "is a cursor, not an icon file (.ico)"},
      {icoFile({}), "is an icon file with no images"},
      {cutShort, "is not an icon file (.ico): its directory of 1 images is cut short"},
      {outside, "is not an icon file (.ico): image 1 lies outside the file"},
      {icoFile({{16, 1, 32, pngImage()}, {16, 1, 32, {}}}),
       "is not an icon file (.ico): image 2 is empty"},
      {icoFile({{16, 1, 32, Bytes(50, 'x')}}),
       "is not an icon file (.ico): image 1 is neither a PNG image nor a bitmap"},
  };
  // Each input must produce exactly its phrase; "" would mean it was accepted.
  for (const auto& c : cases) EXPECT_EQ(c.problem, icoProblem(c.bytes));
}

TEST(IcoFileTest, GroupListsEveryImageByIdWithItsDirectoryFields) {
  std::vector<IcoImage> images =
      parseIcoFile(icoFile({{16, 1, 8, bitmapImage(8, 20)}, {48, 1, 32, pngImage()}}));
  // The images get consecutive ids from 7, so 7 and 8. The group comes last, named 102 and in
  // language 0x409.
  std::vector<Resource> resources = iconResources(images, 102, 7, 0x409);
  ASSERT_EQ(3u, resources.size());
  EXPECT_EQ(kIconResource, resources[0].type.number);
  EXPECT_EQ(7, resources[0].name.number);
  EXPECT_EQ(8, resources[1].name.number);
  EXPECT_EQ(images[1].data, resources[1].data);
  const Resource& group = resources[2];
  EXPECT_EQ(kIconGroupResource, group.type.number);
  EXPECT_EQ(102, group.name.number);
  EXPECT_EQ(0x409, group.language);
  // A group entry is 14 bytes: the icon file's 4-byte offset becomes a 2-byte resource id.
  ASSERT_EQ(6u + 2 * 14, group.data.size());
  EXPECT_EQ(1, get16(group.data, 2));
  EXPECT_EQ(2, get16(group.data, 4));
  EXPECT_EQ(48, group.data[6 + 14]);              // width
  EXPECT_EQ(32, get16(group.data, 6 + 14 + 6));   // bit count
  EXPECT_EQ(60u, get32(group.data, 6 + 14 + 8));  // bytes
  // Reads the ids back from the group. A group one byte short of its counted entries must throw
  // rather than yield fewer ids.
  EXPECT_EQ((std::vector<uint16_t>{7, 8}), iconGroupMembers(group.data));
  EXPECT_THROW(iconGroupMembers(Bytes(group.data.begin(), group.data.end() - 1)),
               LauncherException);
}

TEST(VersionNumbersTest, OneToFourNumbersUpTo65535) {
  const struct {
    const char* text;
    VersionNumbers numbers;
  } good[] = {{"1", {1, 0, 0, 0}},
              {"1.2", {1, 2, 0, 0}},
              {"1.2.3", {1, 2, 3, 0}},
              {"10.20.30.65535", {10, 20, 30, 65535}},
              {"007.0", {7, 0, 0, 0}}};
  // Missing parts become 0, and leading zeros are accepted, as "007" gives 7.
  for (const auto& c : good) EXPECT_EQ(c.numbers, parseVersionNumbers(c.text)) << c.text;
  for (const char* bad : {"", "1.", ".1", "1..2", "1.2.3.4.5", "1.2a", "v1", "65536", "-1", " 1",
                          "1.2 ", "1,2", "1.0000065535"})
    EXPECT_FALSE(parseVersionNumbers(bad)) << bad;
  // Always writes all four parts, zeros included.
  EXPECT_EQ("1.2.0.65535", versionText({1, 2, 0, 65535}));
}

// The version tree read back: every node's length, type and key checked, texts collected by
// their path ("StringFileInfo/040904B0/ProductName").
struct VersionReader {
  // A reference; the reader must not outlive the bytes it walks.
  const Bytes& bytes;
  std::map<std::string, std::string> texts;
  Bytes fixed;
  Bytes translation;

  // Rounds up to a multiple of 4; for example 13 becomes 16 and 16 stays 16.
  static size_t align(size_t at) { return (at + 3) & ~size_t{3}; }

  // Reads UTF-16 units up to the zero terminator and keeps only each unit's low byte, so U+00C9
  // becomes the byte 0xC9. It leaves at just past the terminator.
  std::string narrow(size_t& at) const {
    std::string text;
    for (; get16(bytes, at) != 0; at += 2) text += static_cast<char>(get16(bytes, at));
    at += 2;
    return text;
  }

  // Each node holds its total length, its value length, a type (1 text, 0 binary), a zero-ended
  // key padded to 4 bytes, the value, then child nodes each aligned to 4.
  void node(size_t at, const std::string& parent) {
    const size_t end = at + get16(bytes, at);
    // A length reaching past the buffer stops this node before any read beyond it.
    ASSERT_LE(end, bytes.size());
    const uint16_t valueLength = get16(bytes, at + 2);
    const uint16_t type = get16(bytes, at + 4);
    size_t cursor = at + 6;
    const std::string key = narrow(cursor);
    const std::string path = parent.empty() ? key : parent + "/" + key;
    cursor = align(cursor);
    // For text, the value length counts UTF-16 units including the terminator. "Ledger" is 6 + 1 =
    // 7 units, so the text ends 14 bytes on.
    if (type == 1 && valueLength > 0) {
      size_t text = cursor;
      texts[path] = narrow(text);
      EXPECT_EQ(text, cursor + 2 * valueLength) << path;
      cursor = text;
    } else if (type == 0 && valueLength > 0) {
      // Binary values are counted in bytes. The root's value is the fixed file information; the
      // only other binary value here is the translation.
      Bytes value(bytes.begin() + cursor, bytes.begin() + cursor + valueLength);
      (key == "VS_VERSION_INFO" ? fixed : translation) = value;
      cursor += valueLength;
    }
    // Padding may follow a child, so the test is on the aligned cursor; the children must end
    // exactly at the node's length.
    while (align(cursor) < end) {
      cursor = align(cursor);
      // The root's children get an empty parent, so paths start at "StringFileInfo".
      node(cursor, path == "VS_VERSION_INFO" ? std::string() : path);
      cursor += get16(bytes, cursor);
    }
    EXPECT_EQ(end, cursor) << path;
  }
};

TEST(VersionResourceTest, HoldsTheNumbersTheTextsAndTheTranslation) {
  VersionInfo info;
  info.numbers = {1, 2, 3, 4};
  info.strings = {{u"CompanyName", u"Acme \u00c9tudes"}, {u"ProductName", u"Ledger"}};
  const Bytes bytes = buildVersionResource(info);
  VersionReader reader{bytes, {}, {}, {}};
  reader.node(0, std::string());
  EXPECT_EQ(bytes.size(), get16(bytes, 0));
  // 52 bytes is the fixed file information: thirteen 32-bit fields, starting with the 0xFEEF04BD
  // signature.
  ASSERT_EQ(52u, reader.fixed.size());
  EXPECT_EQ(0xFEEF04BDu, get32(reader.fixed, 0));
  // The high word holds the first number, so 1 and 2 give 0x00010002.
  EXPECT_EQ(0x00010002u, get32(reader.fixed, 8));   // file version, high
  EXPECT_EQ(0x00030004u, get32(reader.fixed, 12));  // file version, low
  EXPECT_EQ(0x00010002u, get32(reader.fixed, 16));  // product version
  EXPECT_EQ(1u, get32(reader.fixed, 36));           // an application
  EXPECT_EQ("Ledger", reader.texts["StringFileInfo/040904B0/ProductName"]);
  EXPECT_EQ(std::string("Acme ") + '\xc9' + "tudes",
            reader.texts["StringFileInfo/040904B0/CompanyName"]);
  // Language 0x0409 and code page 0x04B0, each little-endian; together they match the table key
  // 040904B0.
  EXPECT_EQ((Bytes{0x09, 0x04, 0xB0, 0x04}), reader.translation);
  EXPECT_EQ(info.numbers, readFileVersion(bytes));
  // Forty zero bytes hold no readable tree, so no version comes back.
  EXPECT_FALSE(readFileVersion(Bytes(40, 0)));
}

// A string table block holds 16 strings. Here the stub's name appears once in string 9 and twice
// in string 15, while string 3 lacks it and must come through unchanged.
std::vector<std::u16string> stockBlock() {
  std::vector<std::u16string> strings(16);
  strings[9] = u"Vandrel Wizard";
  strings[15] = u"The Vandrel Wizard is preparing; Vandrel Wizard says wait";
  strings[3] = u"unrelated";
  return strings;
}

TEST(StringBlockTest, EncodesSixteenCountedStringsAndReadsThemBack) {
  Bytes block = encodeStringBlock(stockBlock());
  // Each string is a 16-bit count followed by its units, with no terminator. Strings 0 to 8 take 9
  // counts (18 bytes) plus the 9 units of "unrelated" (18 bytes), so string 9's count is at byte
  // 36. That count is 14, the length of "Vandrel Wizard".
  EXPECT_EQ(14u, get16(block, 2 * 9 + 2 * 9));  // nine counts and "unrelated" come first
  EXPECT_EQ(stockBlock(), decodeStringBlock(block));
  Bytes cut(block.begin(), block.end() - 2);
  // Two bytes short cuts the last string, and ten zero bytes hold only five of the sixteen counts;
  // both must throw.
  EXPECT_THROW(decodeStringBlock(cut), LauncherException);
  EXPECT_THROW(decodeStringBlock(Bytes(10, 0)), LauncherException);
}

TEST(StringBlockTest, ReplacesEveryOccurrenceInEveryString) {
  Bytes block = encodeStringBlock(stockBlock());
  // Every occurrence is replaced, including both in string 15, and a non-ASCII replacement must
  // survive the encoding.
  ASSERT_TRUE(replaceInStringBlock(block, u"Vandrel Wizard", u"Acme \u00c9"));
  std::vector<std::u16string> strings = decodeStringBlock(block);
  EXPECT_EQ(u"Acme \u00c9", strings[9]);
  EXPECT_EQ(u"The Acme \u00c9 is preparing; Acme \u00c9 says wait", strings[15]);
  EXPECT_EQ(u"unrelated", strings[3]);
  Bytes untouched = encodeStringBlock({u"nothing here"});
  const Bytes before = untouched;
  // The result is false when nothing matched, and the block is then left byte for byte as it was.
  EXPECT_FALSE(replaceInStringBlock(untouched, u"Vandrel Wizard", u"X"));
  EXPECT_EQ(before, untouched);
}

TEST(BrandTextTest, Utf8BecomesUtf16) {
  EXPECT_EQ(u"Acme", utf16FromUtf8("Acme"));
  // The last character needs a surrogate pair in UTF-16, so it takes two units there.
  // characterCount still counts it once, giving 3.
  EXPECT_EQ(u"\u00e9\u4e2d\U0001F600", utf16FromUtf8("\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80"));
  EXPECT_EQ(3u, characterCount("\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80"));
  for (const char* bad : {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "a\x80"})
    EXPECT_THROW(utf16FromUtf8(bad), LauncherException) << bad;
}

TEST(BrandingProblemTest, NamesWhatIsWrongWithAValue) {
  const std::string forty(40, 'x');
  const struct {
    BrandingField field;
    std::string value;
    std::string problem;
  } cases[] = {
      {BrandingField::kVersion, "1.2.3", ""},
      {BrandingField::kVersion, "1.2b",
       "is not 1 to 4 numbers separated by dots, each 0 to 65535 (such as 1.2 or 1.2.3.4)"},
      {BrandingField::kVersion, "1.2.3.4.5",
       "is not 1 to 4 numbers separated by dots, each 0 to 65535 (such as 1.2 or 1.2.3.4)"},
      {BrandingField::kProduct, forty, ""},
      {BrandingField::kProduct, forty + "y", "is 41 characters long; at most 40 fit"},
      {BrandingField::kProduct, "\xe4\xb8\xad\xe6\x96\x87", ""},
      {BrandingField::kProduct, "Two\nlines", "holds a line break or another control character"},
      {BrandingField::kProduct, "bad \xff", "is not UTF-8 text"},
      {BrandingField::kCompany, std::string(256, 'c'), ""},
      {BrandingField::kCopyright, std::string(257, 'c'), "is 257 characters long; at most 256 fit"},
      {BrandingField::kDescription, "", "is empty"},
      {BrandingField::kIcon, "/nonexistent/app.ico",
       "cannot be used: cannot open the icon file /nonexistent/app.ico"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.problem, brandingProblem(c.field, c.value)) << c.value;
}

// The resources of a stub, small: the launcher's icon group over images 1 and 2, another
// group over image 3, a string block in two languages and the version information in two.
std::vector<Resource> stubResources() {
  // Icon images 1 to 3 are filled with their own id, so the test can tell which data a resource
  // holds.
  std::vector<Resource> resources;
  auto add = [&](uint16_t type, uint16_t name, uint16_t language, Bytes data) {
    Resource resource;
    resource.type.number = type;
    resource.name.number = name;
    resource.language = language;
    resource.data = std::move(data);
    resources.push_back(resource);
  };
  for (uint16_t id : {1, 2, 3}) add(kIconResource, id, 0, Bytes(30, static_cast<uint8_t>(id)));
  std::vector<IcoImage> two(2);
  // The two default images take ids 1 and 2, so group 102 lists 1 and 2; group 200 lists 3.
  Bytes group = iconResources(two, 102, 1, 0).back().data;
  add(kIconGroupResource, 102, 0, group);
  add(kIconGroupResource, 200, 0, iconResources({IcoImage{}}, 200, 3, 0).back().data);
  add(kStringTableResource, 7, 0x409, encodeStringBlock(stockBlock()));
  add(kStringTableResource, 7, 0x7, encodeStringBlock(stockBlock()));
  VersionInfo old;
  old.numbers = {2, 52, 0, 0};
  add(kVersionResource, 1, 0, buildVersionResource(old));
  add(kVersionResource, 1, 0x7, buildVersionResource(old));
  return resources;
}

// The pointers point into resources, so they are only valid while that vector is unchanged.
std::vector<const Resource*> ofType(const std::vector<Resource>& resources, uint16_t type) {
  std::vector<const Resource*> found;
  for (const Resource& resource : resources)
    if (resource.type.number == type) found.push_back(&resource);
  return found;
}

// The texts are keyed by the last path part alone, so the string table's language key does not
// matter to the comparison.
std::map<std::string, std::string> versionTexts(const Resource& version) {
  VersionReader reader{version.data, {}, {}, {}};
  reader.node(0, std::string());
  std::map<std::string, std::string> texts;
  for (const auto& [path, text] : reader.texts) texts[path.substr(path.rfind('/') + 1)] = text;
  return texts;
}

TEST(BrandResourcesTest, ReplacesTheIconTheVersionAndTheProductName) {
  ScratchDirectory scratch;
  const Bytes png = pngImage();
  ScratchDirectory::write(scratch.file("app.ico"), [&] {
    Bytes ico = icoFile({{32, 1, 32, png}});
    return std::string(ico.begin(), ico.end());
  }());
  Branding branding;
  branding.icon = scratch.file("app.ico");
  branding.version = "3.1";
  branding.product = "Acme Ledger";
  branding.company = "Acme";
  std::vector<Resource> resources = stubResources();
  // The image data must be taken from the icon file named in branding.icon.
  brandResources(resources, branding, "ledger.exe", "stub.exe");

  std::vector<const Resource*> icons = ofType(resources, kIconResource);
  // The launcher group's old images 1 and 2 are dropped; the new image takes id 4, after the kept
  // 3.
  ASSERT_EQ(2u, icons.size());  // image 3 of the other group stays, 1 and 2 go
  EXPECT_EQ(3, icons[0]->name.number);
  EXPECT_EQ(4, icons[1]->name.number);
  EXPECT_EQ(png, icons[1]->data);
  std::vector<const Resource*> groups = ofType(resources, kIconGroupResource);
  ASSERT_EQ(2u, groups.size());
  EXPECT_EQ((std::vector<uint16_t>{3}), iconGroupMembers(groups[0]->data));
  EXPECT_EQ(102, groups[1]->name.number);
  EXPECT_EQ((std::vector<uint16_t>{4}), iconGroupMembers(groups[1]->data));

  // Both languages' blocks must get the product name, everywhere the stub's name stood.
  for (const Resource* block : ofType(resources, kStringTableResource)) {
    std::vector<std::u16string> strings = decodeStringBlock(block->data);
    EXPECT_EQ(u"Acme Ledger", strings[9]);
    EXPECT_EQ(u"The Acme Ledger is preparing; Acme Ledger says wait", strings[15]);
  }

  std::vector<const Resource*> versions = ofType(resources, kVersionResource);
  // The two version resources become one, in language 0.
  ASSERT_EQ(1u, versions.size());
  EXPECT_EQ(0, versions[0]->language);
  EXPECT_EQ((VersionNumbers{3, 1, 0, 0}), readFileVersion(versions[0]->data));
  const std::map<std::string, std::string> expected = {{"CompanyName", "Acme"},
                                                       {"FileDescription", "Acme Ledger"},
                                                       {"FileVersion", "3.1"},
                                                       {"InternalName", "ledger"},
                                                       {"OriginalFilename", "ledger.exe"},
                                                       {"ProductName", "Acme Ledger"},
                                                       {"ProductVersion", "3.1"}};
  EXPECT_EQ(expected, versionTexts(*versions[0]));
}

TEST(BrandResourcesTest, MissingValuesKeepTheStubsVersionIconAndName) {
  Branding branding;
  branding.description = "Ledger for small shops";
  std::vector<Resource> resources = stubResources();
  // Only a description is set, so nothing names an icon, a version or a product.
  brandResources(resources, branding, "Ledger.EXE", "stub.exe");
  EXPECT_EQ(3u, ofType(resources, kIconResource).size());
  EXPECT_EQ(stockBlock(), decodeStringBlock(ofType(resources, kStringTableResource)[0]->data));
  std::vector<const Resource*> versions = ofType(resources, kVersionResource);
  ASSERT_EQ(1u, versions.size());
  // The stub's old numbers stay, but the texts are rebuilt from them. CompanyName is absent,
  // InternalName keeps the output name's case, and ProductName keeps the stub's name.
  EXPECT_EQ((VersionNumbers{2, 52, 0, 0}), readFileVersion(versions[0]->data));
  const std::map<std::string, std::string> expected = {
      {"FileDescription", "Ledger for small shops"},
      {"FileVersion", "2.52.0.0"},
      {"InternalName", "Ledger"},
      {"OriginalFilename", "Ledger.EXE"},
      {"ProductName", "Vandrel Wizard"},
      {"ProductVersion", "2.52.0.0"}};
  EXPECT_EQ(expected, versionTexts(*versions[0]));
}

TEST(BrandResourcesTest, ADamagedStringBlockNamesTheStub) {
  Branding branding;
  branding.product = "Acme";
  std::vector<Resource> resources = stubResources();
  for (Resource& resource : resources)
    if (resource.type.number == kStringTableResource) resource.data.resize(5);
  try {
    brandResources(resources, branding, "a.exe", "stub.exe");
    FAIL() << "no error";
  } catch (const LauncherException& e) {
    // The last argument of brandResources names the file in the message.
    EXPECT_EQ("stub.exe: a string table block is cut short", e.message());
  }
}

// A file whose header says Windows x86_64 GUI program, enough for the stub's platform.
std::string windowsHeader() {
  // 0x3C holds the offset 0x40 of the PE signature, and machine 0x8664 follows it. After the
  // remaining 18 header bytes, the subsystem value 2 (Windows GUI) sits 68 bytes into the optional
  // header.
  Bytes out(0x40, 0);
  out[0] = 'M';
  out[1] = 'Z';
  out[0x3C] = 0x40;
  for (char c : std::string("PE\0\0", 4)) out.push_back(static_cast<uint8_t>(c));
  put16(out, 0x8664);
  out.resize(out.size() + 18 + 68, 0);
  put16(out, 2);
  return std::string(out.begin(), out.end());
}

class BrandingOptionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScratchDirectory::write(scratch_.file("win.exe"), windowsHeader());
    // The literal is split because "\x7fELF" would be read as a single longer escape, since E and
    // F are hex digits.
    ScratchDirectory::write(scratch_.file("linux"),
                            "\x7f"
                            "ELF and more");
    Bytes ico = icoFile({{16, 1, 32, pngImage()}});
    ScratchDirectory::write(scratch_.file("app.ico"), std::string(ico.begin(), ico.end()));
    // Only a PNG signature, not an icon file, so --icon must refuse it.
    ScratchDirectory::write(scratch_.file("app.png"), "\x89PNG\r\n\x1a\n");
  }

  std::vector<std::string> args(const std::string& stub, std::vector<std::string> more) {
    std::vector<std::string> all = {"--stub", scratch_.file(stub), "--out", scratch_.file("o.exe")};
    all.insert(all.end(), more.begin(), more.end());
    return all;
  }

  // Messages come back with the scratch directory written as DIR, the reverse of the mapping done
  // in the loop below.
  std::string errorOf(const std::vector<std::string>& arguments) {
    try {
      parseBuildOptions(arguments);
      return std::string();
    } catch (const UsageError& e) {
      return scratch_.withPathAsDir(e.message());
    }
  }

  ScratchDirectory scratch_;
};

TEST_F(BrandingOptionsTest, EveryOptionReachesThePlan) {
  PackPlan plan =
      parseBuildOptions(args("win.exe", {"--icon", scratch_.file("app.ico"), "--version", "1.2",
                                         "--product", "Acme Ledger", "--company", "Acme",
                                         "--description", "Books", "--copyright", "(c) Acme"}));
  EXPECT_EQ(scratch_.file("app.ico"), plan.branding.icon);
  EXPECT_EQ("1.2", plan.branding.version);
  EXPECT_EQ("Acme Ledger", plan.branding.product);
  EXPECT_EQ("Acme", plan.branding.company);
  EXPECT_EQ("Books", plan.branding.description);
  EXPECT_EQ("(c) Acme", plan.branding.copyright);
  // A Linux stub given no branding options is not an error, and its branding stays empty.
  EXPECT_TRUE(parseBuildOptions(args("linux", {})).branding.empty());
}

TEST_F(BrandingOptionsTest, BadValuesAndALinuxStubAreUsageErrors) {
  const struct {
    std::vector<std::string> options;
    std::string stub;
    const char* error;
  } cases[] = {
      {{"--version", "1.2.3.4.5"},
       "win.exe",
       "--version \"1.2.3.4.5\" is not 1 to 4 numbers separated by dots"},
      {{"--version", "2.0-beta"}, "win.exe", "--version \"2.0-beta\" is not 1 to 4 numbers"},
      {{"--product", std::string(41, 'p')}, "win.exe", "--product \"ppp"},
      {{"--product", ""}, "win.exe", "--product needs a value (see vdpack --help)"},
      {{"--icon", "DIR/app.png"},
       "win.exe",
       "--icon \"DIR/app.png\" cannot be used: DIR/app.png is not an icon file (.ico)"},
      {{"--company", "A\tB"}, "win.exe", "--company \"A\tB\" holds a line break"},
      {{"--product", "Acme"},
       "linux",
       "--icon, --version, --product, --company, --description and --copyright brand a Windows "
       "launcher, and the stub DIR/linux is not one"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> options = c.options;
    for (std::string& option : options)
      if (option.rfind("DIR/", 0) == 0) option = scratch_.file(option.substr(4));
    std::string error = errorOf(args(c.stub, options));
    // Position 0 means the message must start with the expected text; only that prefix is checked.
    EXPECT_EQ(0u, error.find(c.error)) << error;
  }
  // The product case above checks only the message's start, so its end is checked here.
  EXPECT_NE(std::string::npos, errorOf(args("win.exe", {"--product", std::string(41, 'p')}))
                                   .find("is 41 characters long; at most 40 fit"));
}

}  // namespace
}  // namespace vd::pack
