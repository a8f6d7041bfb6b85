// The PE resource reader and writer on small programs made byte by byte (pe_fixture.h), as
// the mingw stubs are laid out. Rewriting moves .reloc with the resource section; damaged files
// raise errors that name the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/exceptions.h"
#include "pe_fixture.h"
#include "pe_resources.h"

namespace vd::pack {
namespace {

// Where the fields of a built fixture are, PE32 or PE32+.
struct Layout {
  // The offsets depend only on PE32 versus PE32+, so a Layout from an unchanged fixture also
  // locates the header fields in rewritten images.
  explicit Layout(bool plus) : fixture(fixtureOf(plus)) {}
  PeFixture fixture;
  size_t directory(int index) const { return fixture.directories() + 8 * index; }
  size_t section(int index) const { return fixture.sectionTable() + index * kSectionHeaderSize; }
  // These are standard optional-header offsets: SizeOfImage at 56, SizeOfInitializedData at 8 and
  // CheckSum at 64. kSymbolTable is PointerToSymbolTable in the COFF header after the signature.
  static constexpr size_t kImageSize = kOptionalHeader + 56;
  static constexpr size_t kInitializedData = kOptionalHeader + 8;
  static constexpr size_t kChecksum = kOptionalHeader + 64;
  static constexpr size_t kSymbolTable = 0x40 + 4 + 8;
};

// A numbered id has empty text; a named id has number 0 and the text.
ResourceId number(uint16_t value) { return ResourceId{value, {}}; }
ResourceId named(const std::u16string& text) { return ResourceId{0, text}; }

Resource resource(ResourceId type, ResourceId name, uint16_t language, std::vector<uint8_t> data) {
  // Every test resource uses code page 1252, as the hand-made directory does.
  return Resource{std::move(type), std::move(name), language, 1252, std::move(data)};
}

using Row = std::tuple<std::u16string, uint16_t, std::u16string, uint16_t, uint16_t, uint32_t,
                       std::vector<uint8_t>>;
// Flattening to tuples lets EXPECT_EQ compare and print every field, order included.
std::vector<Row> rows(const std::vector<Resource>& resources) {
  std::vector<Row> result;
  for (const Resource& r : resources)
    result.emplace_back(r.type.text, r.type.number, r.name.text, r.name.number, r.language,
                        r.codePage, r.data);
  return result;
}

// Two languages under one type and name, a named type, a named name and a 300-byte payload cover
// every branch of the three-level tree.
std::vector<Resource> sampleResources() {
  return {resource(number(6), number(1), 0x409, bytesOf("strings, English")),
          resource(number(6), number(1), 0x407, bytesOf("strings, German")),
          resource(named(u"MAINICON"), number(102), 0, std::vector<uint8_t>(300, 7)),
          resource(number(16), named(u"Info"), 0, bytesOf("a version"))};
}

// Gives the exception's message, or "no exception", so callers can look for a fragment whether
// reading or writing was asked.
std::string messageOf(const std::vector<uint8_t>& image, bool write) {
  try {
    if (write)
      writeResources(image, sampleResources(), kWhat);
    else
      readResources(image, kWhat);
  } catch (const LauncherException& e) {
    return e.message();
  }
  return "no exception";
}

class PeKinds : public ::testing::TestWithParam<bool> {};
// The parameter is PeFixture::plus: false builds PE32 and true builds PE32+.
INSTANTIATE_TEST_SUITE_P(Pe32AndPe32Plus, PeKinds, ::testing::Bool());

TEST_P(PeKinds, ReadsTheHandMadeDirectory) {
  PeFixture fixture = fixtureOf(GetParam());
  const std::vector<Resource> read = readResources(fixture.build(), kWhat);
  EXPECT_EQ(rows({resource(number(6), number(1), 0x409, bytesOf("abcd"))}), rows(read));
}

TEST_P(PeKinds, RoundTripKeepsEveryResource) {
  PeFixture fixture = fixtureOf(GetParam());
  const std::vector<uint8_t> original = fixture.build();
  const std::vector<uint8_t> once = writeResources(original, sampleResources(), kWhat);
  const std::vector<Resource> read = readResources(once, kWhat);
  const std::vector<uint8_t> twice = writeResources(once, read, kWhat);
  EXPECT_EQ(rows(read), rows(readResources(twice, kWhat)));
  // Writing what was just read gives the same bytes, so the output depends only on the resources.
  // The stored checksum must equal peChecksum of the final image.
  EXPECT_EQ(once, twice);
  EXPECT_EQ(get32(once, Layout::kChecksum), peChecksum(once));
}

TEST_P(PeKinds, BiggerResourcesMoveTheRelocations) {
  const Layout layout(GetParam());
  PeFixture fixture = fixtureOf(GetParam());
  // A 14-byte trailer after the last section; build points the symbol table field at it.
  fixture.trailer = bytesOf(std::string("\x0E\0\0\0strings!!!", 14));
  const std::vector<uint8_t> original = fixture.build();
  std::vector<Resource> big = sampleResources();
  // A 0x2345-byte payload makes .rsrc larger than the fixture's single page, so .reloc must move.
  big.push_back(resource(number(10), number(1), 0, std::vector<uint8_t>(0x2345, 0x5A)));

  const std::vector<uint8_t> out = writeResources(original, big, kWhat);

  const std::vector<Resource> read = readResources(out, kWhat);
  EXPECT_EQ(big.size(), read.size());
  EXPECT_EQ(out, writeResources(out, read, kWhat));
  const size_t rsrc = layout.section(1);
  const size_t reloc = layout.section(2);
  const uint32_t resourceSize = get32(out, rsrc + 8);
  EXPECT_GT(resourceSize, 0x2345u);
  EXPECT_EQ(alignUp(resourceSize, kFileAlignment), get32(out, rsrc + 16));
  EXPECT_EQ(resourceSize, get32(out, layout.directory(2) + 4));
  // .reloc follows .rsrc at the next section-alignment boundary. For example, a section size
  // between 0x2001 and 0x3000 puts it at RVA 0x2000 + 0x3000 = 0x5000.
  const uint32_t relocRva = kResourceRva + alignUp(resourceSize, kSectionAlignment);
  // In the file, .reloc starts right after the raw (file-aligned) size of .rsrc.
  const uint32_t relocOffset = kResourceFileOffset + get32(out, rsrc + 16);
  EXPECT_EQ(relocRva, get32(out, reloc + 12));
  EXPECT_EQ(relocOffset, get32(out, reloc + 20));
  EXPECT_EQ(relocRva, get32(out, layout.directory(5)));
  EXPECT_EQ(12u, get32(out, layout.directory(5) + 4));
  const std::vector<uint8_t> relocations = PeFixture::relocations();
  EXPECT_TRUE(std::equal(relocations.begin(), relocations.end(), out.begin() + relocOffset));
  // .reloc takes one page, so the image ends one section alignment past its RVA.
  EXPECT_EQ(relocRva + kSectionAlignment, get32(out, Layout::kImageSize));
  // The fixture's .rsrc took 0x200 raw bytes, so initialised data grows by the new raw size minus
  // 0x200: 0x600 becomes 0x400 plus the new raw size.
  EXPECT_EQ(get32(original, Layout::kInitializedData) + get32(out, rsrc + 16) - 0x200,
            get32(out, Layout::kInitializedData));
  // After .reloc's one file-alignment block only the trailer remains, and the symbol table pointer
  // follows it to its new offset.
  ASSERT_EQ(relocOffset + kFileAlignment + 14, out.size());
  EXPECT_TRUE(std::equal(fixture.trailer.begin(), fixture.trailer.end(), out.end() - 14));
  EXPECT_EQ(out.size() - 14, get32(out, Layout::kSymbolTable));
  EXPECT_EQ(peChecksum(out), get32(out, Layout::kChecksum));
  EXPECT_TRUE(std::equal(original.begin() + 0x200, original.begin() + 0x400, out.begin() + 0x200))
      << ".text stays as it was";
}

TEST_P(PeKinds, SmallerResourcesShrinkTheSection) {
  PeFixture fixture = fixtureOf(GetParam());
  fixture.trailer = bytesOf(std::string("\x0E\0\0\0strings!!!", 14));
  const std::vector<uint8_t> original = fixture.build();
  std::vector<Resource> big = sampleResources();
  big.push_back(resource(number(10), number(1), 0, std::vector<uint8_t>(0x5000, 1)));
  const std::vector<uint8_t> grown = writeResources(original, big, kWhat);
  const std::vector<Resource> small = {resource(number(6), number(1), 0, bytesOf("x"))};

  // Shrinking must not keep the padding of the larger version.
  const std::vector<uint8_t> shrunk = writeResources(grown, small, kWhat);

  EXPECT_LT(shrunk.size(), grown.size());
  EXPECT_EQ(writeResources(original, small, kWhat), shrunk) << "growing first leaves no trace";
  EXPECT_EQ(rows(small), rows(readResources(shrunk, kWhat)));
}

TEST(PeResources, DirectoryIsInTheLoadersLookupOrder) {
  const std::vector<Resource> given = {
      resource(number(16), number(1), 0, bytesOf("v")),
      resource(named(u"ZETA"), number(1), 0, bytesOf("z")),
      resource(number(3), number(2), 0, bytesOf("i2")),
      resource(named(u"alpha"), number(1), 0, bytesOf("a")),
      resource(number(3), number(1), 0x409, bytesOf("i1 en")),
      resource(named(u"Beta"), named(u"b"), 0, bytesOf("b")),
      resource(number(3), number(1), 0x407, bytesOf("i1 de")),
      resource(named(u"Beta"), named(u"A"), 0, bytesOf("a")),
      resource(named(u"alph"), number(1), 0, bytesOf("p")),
  };
  const std::vector<uint8_t> out = writeResources(PeFixture{}.build(), given, kWhat);

  // Named types come first, ordered without regard to case and shorter-prefix first (alph, alpha,
  // Beta, ZETA), then numbers ascending (3 before 16). The same order holds for names (A before b)
  // and for languages (0x407 before 0x409).
  const std::vector<Resource> expected = {given[8], given[3], given[7], given[5], given[1],
                                          given[6], given[4], given[2], given[0]};
  EXPECT_EQ(rows(expected), rows(readResources(out, kWhat)));
  const size_t root = kResourceFileOffset;
  EXPECT_EQ(4, get16(out, root + 12)) << "named entries";
  EXPECT_EQ(2, get16(out, root + 14)) << "numbered entries";
  // The high bit of the first field marks a name offset, so the first root entry is named.
  EXPECT_EQ(0x80000000u, get32(out, root + 16) & 0x80000000u) << "a name first";
  EXPECT_EQ(3u, get32(out, root + 16 + 4 * 8));
  EXPECT_EQ(16u, get32(out, root + 16 + 5 * 8));
  for (size_t i = 0; i < 6; ++i)
    EXPECT_NE(0u, get32(out, root + 16 + 8 * i + 4) & 0x80000000u) << "entry " << i;
}

TEST(PeResources, DataIsAlignedToEightBytes) {
  std::vector<Resource> odd;
  for (uint16_t i = 1; i <= 5; ++i)
    odd.push_back(resource(number(10), number(i), 0, std::vector<uint8_t>(i * 3, 1)));
  const std::vector<uint8_t> out = writeResources(PeFixture{}.build(), odd, kWhat);
  // Five leaves: root, one name table, five language tables, then the data entries.
  const size_t entries = kResourceFileOffset + 16 + 8 + 16 + 5 * 8 + 5 * (16 + 8);
  // The first field of each 16-byte data entry is the data's RVA, and every RVA must be a multiple
  // of 8.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(0u, get32(out, entries + 16 * i) % 8) << "data " << i;
}

// Empty data is written at the end of the section, where it still reads back.
TEST(PeResources, EmptyDataAtTheEndOfTheSectionReadsBack) {
  const std::vector<Resource> resources = {resource(number(10), number(1), 0, {1, 2, 3}),
                                           resource(number(10), number(2), 0, {})};
  const std::vector<Resource> back =
      readResources(writeResources(PeFixture{}.build(), resources, kWhat), kWhat);
  ASSERT_EQ(2u, back.size());
  EXPECT_EQ(std::vector<uint8_t>({1, 2, 3}), back[0].data);
  EXPECT_TRUE(back[1].data.empty());
}

TEST(PeResources, RefusesRepeatedResourcesAndNamesDifferingOnlyInCase) {
  const std::vector<uint8_t> image = PeFixture{}.build();
  const std::vector<std::vector<Resource>> cases = {
      {resource(number(6), number(1), 9, {}), resource(number(6), number(1), 9, {})},
      {resource(named(u"Icon"), number(1), 0, {}), resource(named(u"ICON"), number(1), 0, {})},
  };
  for (const auto& resources : cases) {
    try {
      // A repeated type, name and language, or names equal apart from case, are refused. The error
      // must name the file.
      writeResources(image, resources, kWhat);
      ADD_FAILURE() << "accepted";
    } catch (const LauncherException& e) {
      EXPECT_NE(std::string::npos, e.message().find(kWhat)) << e.message();
    }
  }
}

TEST(PeResources, NoResourcesWriteAnEmptyDirectory) {
  const std::vector<uint8_t> out = writeResources(PeFixture{}.build(), {}, kWhat);
  EXPECT_TRUE(readResources(out, kWhat).empty());
  // With no resources the section holds only the 16-byte root header.
  EXPECT_EQ(16u, get32(out, Layout(false).section(1) + 8));
}

TEST(PeResources, CertificateTableIsDropped) {
  const Layout layout(false);
  PeFixture fixture;
  fixture.trailer = bytesOf(std::string("\x0E\0\0\0strings!!!", 14));
  fixture.certificate = bytesOf(std::string(40, 'S'));
  const std::vector<uint8_t> signedImage = fixture.build();
  PeFixture unsignedFixture = fixture;
  unsignedFixture.certificate.clear();

  const std::vector<uint8_t> out = writeResources(signedImage, sampleResources(), kWhat);

  EXPECT_EQ(0u, get32(out, layout.directory(4)));
  EXPECT_EQ(0u, get32(out, layout.directory(4) + 4));
  EXPECT_EQ(writeResources(unsignedFixture.build(), sampleResources(), kWhat), out);
}

TEST(PeChecksum, HandComputedCases) {
  // Words 0x0201 + 0x0003, plus the length 3.
  EXPECT_EQ(0x0207u, peChecksum({1, 2, 3}));
  // 0xFFFF + 0xFFFF folds to 0xFFFF, + 2 folds to 2, + length 6.
  EXPECT_EQ(8u, peChecksum({0xFF, 0xFF, 0xFF, 0xFF, 2, 0}));
  // No bytes give a sum of zero and a length of zero.
  EXPECT_EQ(0u, peChecksum({}));
}

TEST(PeChecksum, SkipsItsFieldAndMatchesASumFoldedAtTheEnd) {
  std::vector<uint8_t> image = writeResources(PeFixture{}.build(), sampleResources(), kWhat);
  // With an odd length the last byte becomes a word with a zero high byte, as the loop below does.
  image.push_back(0x99);  // an odd length
  // The checksum field starts at an even offset, so zeroing it removes exactly two words from the
  // reference sum.
  put32(image, Layout::kChecksum, 0);
  uint64_t total = 0;
  for (size_t at = 0; at < image.size(); at += 2)
    total += image[at] | (at + 1 < image.size() ? image[at + 1] << 8 : 0);
  while (total >> 16) total = (total & 0xFFFF) + (total >> 16);
  const uint32_t expected = static_cast<uint32_t>(total + image.size());
  EXPECT_EQ(expected, peChecksum(image));
  // Any other value in the field gives the same result, because peChecksum leaves the field out.
  put32(image, Layout::kChecksum, 0xDEADBEEF);
  EXPECT_EQ(expected, peChecksum(image));
}

TEST(PeResources, WithoutResourceSection) {
  const Layout layout(false);
  std::vector<uint8_t> image = PeFixture{}.build();
  put32(image, layout.directory(2), 0);
  put32(image, layout.directory(2) + 4, 0);
  // Without a resource directory, reading gives an empty list but writing fails, because there is
  // no section to rewrite.
  EXPECT_TRUE(readResources(image, kWhat).empty());
  EXPECT_NE(std::string::npos, messageOf(image, true).find("fixture.exe: has no resource section"));
}

TEST(PeResources, RefusesToMoveSectionsTheProgramUses) {
  for (uint32_t characteristics :
       {0xC0000040u /* .data */, 0x60000020u /* code */, 0x40000040u /* read-only, kept */}) {
    PeFixture fixture;
    fixture.lastName = ".data";
    fixture.lastCharacteristics = characteristics;
    const std::vector<uint8_t> image = fixture.build();
    EXPECT_EQ(1u, readResources(image, kWhat).size());
    EXPECT_NE(std::string::npos, messageOf(image, true).find("fixture.exe: its section .data"))
        << messageOf(image, true);
  }
}

using Bytes = std::vector<uint8_t>;

// A damaged copy of the fixture: `damage` patches the built image.
struct Damage {
  const char* what;
  // Patches a freshly built PE32 fixture in place.
  void (*damage)(Bytes&);
  // A fragment that the error message must contain.
  const char* message;
};

constexpr size_t kRsrc = kResourceFileOffset;
// All damages patch the default fixture, which is PE32, so these offsets match it.
const Layout kPe32(false);

// Each header damage must fail both reading and writing.
const Damage kHeaderDamages[] = {
    {"not a program", [](Bytes& image) { image = bytesOf("#!/bin/sh\necho hello\n"); },
     "is not a Windows program"},
    {"DOS header only", [](Bytes& image) { image.resize(0x40); }, "is not a Windows program"},
    {"PE offset past the end", [](Bytes& image) { put32(image, 0x3C, 0x7FFFFFF0); },
     "is not a Windows program"},
    {"optional header cut", [](Bytes& image) { image.resize(0x80); },
     "ends inside its optional header"},
    {"section table cut", [](Bytes& image) { image.resize(kPe32.section(2) + 20); },
     "ends inside its section table"},
    {"unknown magic", [](Bytes& image) { put16(image, kOptionalHeader, 0x107); },
     "neither a PE32 nor a PE32+"},
    {"absurd section count", [](Bytes& image) { put16(image, 0x46, 0xFFFF); },
     "has 65535 sections"},
    {"absurd directory count", [](Bytes& image) { put32(image, kPe32.directory(0) - 4, 0x10000); },
     "data directories"},
    {"section past the end", [](Bytes& image) { put32(image, kPe32.section(2) + 16, 0x10000); },
     "section .reloc that reaches past the end"},
};

// The patches target the hand-made directory at file offset kRsrc. The loop points the name entry
// back at the root table (offset 0 with the subdirectory bit). The fourth level points a language
// entry at the name table. In "data where a table belongs" the root entry lacks the subdirectory
// bit and reaches the data entry.
const Damage kDirectoryDamages[] = {
    {"directory outside every section",
     [](Bytes& image) { put32(image, kPe32.directory(2), 0x9000); },
     "resource directory lies outside every section"},
    {"table outside the section",
     [](Bytes& image) { put32(image, kRsrc + kRootEntry + 4, 0x80001000); },
     "has a table outside the resource section"},
    {"absurd entry count", [](Bytes& image) { put16(image, kRsrc + 14, 0xFFFF); },
     "outside the resource section"},
    {"a loop", [](Bytes& image) { put32(image, kRsrc + kNameEntry + 4, 0x80000000); },
     "resource directory loops"},
    {"a fourth level", [](Bytes& image) { put32(image, kRsrc + kLanguageEntry + 4, 0x80000018); },
     "nests deeper than three levels"},
    {"data where a table belongs", [](Bytes& image) { put32(image, kRsrc + kRootEntry + 4, 0x48); },
     "data where a table belongs"},
    {"name outside the section", [](Bytes& image) { put32(image, kRsrc + kRootEntry, 0x80000FFF); },
     "has a name outside the resource section"},
    {"data entry outside the section",
     [](Bytes& image) { put32(image, kRsrc + kLanguageEntry + 4, 0x7FFFFFF0); },
     "has a data entry outside the resource section"},
    {"data outside every section",
     [](Bytes& image) { put32(image, kRsrc + kDataEntry, 0x70000000); },
     "resource data lies outside the file's sections"},
    {"data longer than its section",
     [](Bytes& image) { put32(image, kRsrc + kDataEntry + 4, 0xFFFFFFF0); },
     "resource data lies outside the file's sections"},
};

// Programs whose resource section cannot be rewritten, though they read well.
const Damage kUnwritable[] = {
    {"resource directory inside its section",
     [](Bytes& image) { put32(image, kPe32.directory(2), kResourceRva + 0x18); },
     "its resource directory does not start section .rsrc"},
    {"another directory in the resource section",
     [](Bytes& image) { put32(image, kPe32.directory(1), kResourceRva + 0x20); },
     "its resource section also holds the import table"},
    {"a directory in the section that moves",
     [](Bytes& image) {
       // Points the debug directory 4 bytes into the section after .rsrc, which a rewrite would
       // move.
       put32(image, kPe32.directory(6), get32(image, kPe32.section(2) + 12) + 4);
     },
     "its debug directory follows the resource section"},
    {"symbol table inside the resource section",
     [](Bytes& image) { put32(image, Layout::kSymbolTable, kResourceFileOffset + 8); },
     "its symbol table lies inside the resource section"},
    {"certificate table among the sections",
     [](Bytes& image) {
       // This value is a file offset: 0x200 is where .text starts, so the certificate table would
       // overlap the sections.
       put32(image, kPe32.directory(4), 0x200);
       put32(image, kPe32.directory(4) + 4, 16);
     },
     "its certificate table lies before the end of section .text"},
};

void expectErrorsNamingTheFile(const Damage& damage, bool write) {
  std::vector<uint8_t> image = PeFixture{}.build();
  damage.damage(image);
  const std::string message = messageOf(image, write);
  // The message must begin with the file name and a colon, not just contain it.
  EXPECT_EQ(0u, message.find("fixture.exe: ")) << damage.what << ": " << message;
  EXPECT_NE(std::string::npos, message.find(damage.message)) << damage.what << ": " << message;
}

TEST(PeResources, DamagedHeadersRaiseErrorsNamingTheFile) {
  for (const Damage& damage : kHeaderDamages) {
    expectErrorsNamingTheFile(damage, false);
    expectErrorsNamingTheFile(damage, true);
  }
}

TEST(PeResources, UnwritableProgramsRaiseErrorsNamingTheFile) {
  for (const Damage& damage : kUnwritable) {
    std::vector<uint8_t> image = PeFixture{}.build();
    damage.damage(image);
    // These programs read without error; only rewriting them must fail.
    EXPECT_NO_THROW(readResources(image, kWhat)) << damage.what;
    expectErrorsNamingTheFile(damage, true);
  }
}

TEST(PeResources, DamagedDirectoriesRaiseErrorsNamingTheFile) {
  // Only reading is checked for these damages.
  for (const Damage& damage : kDirectoryDamages) expectErrorsNamingTheFile(damage, false);
}

}  // namespace
}  // namespace vd::pack
