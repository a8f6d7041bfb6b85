/*
 * Parses .ico files into images and turns images into Windows icon resources. parseIcoFile checks
 * the 6-byte header (reserved 0, type, image count). readImage then copies each 16-byte entry's
 * fields and its data slice, which must lie past the directory and start as a PNG or a bitmap.
 * iconResources goes the other way: one RT_ICON per image plus a group directory whose 14-byte
 * entries carry a resource id where the file entry carried an offset. iconGroupMembers reads those
 * ids back.
 */
#include "ico_file.h"

#include "byte_fields.h"
#include "core/exceptions.h"
#include "file_bytes.h"

namespace vd::pack {
namespace {

constexpr size_t kDirectorySize = 6;
constexpr size_t kFileEntrySize = 16;
constexpr size_t kGroupEntrySize = 14;
constexpr uint16_t kIconType = 1;
constexpr uint16_t kCursorType = 2;
// A bitmap inside an icon has no file header; it begins with its own header, whose first u32 is
// that header's size.
constexpr uint32_t kBitmapHeaderSize = 40;
constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool isPng(const std::vector<uint8_t>& data) {
  if (data.size() < sizeof kPngSignature) return false;
  for (size_t i = 0; i < sizeof kPngSignature; ++i)
    if (data[i] != kPngSignature[i]) return false;
  return true;
}

bool isBitmap(const std::vector<uint8_t>& data) {
  // Image data whose first u32 equals 40 counts as a bitmap.
  return data.size() >= kBitmapHeaderSize && readU32(data, 0) == kBitmapHeaderSize;
}

// Some icon writers leave planes and bit count 0 in the directory; the loader picks an image
// by them, so they are taken from the bitmap's own header then.
void completeFromBitmap(IcoImage& image) {
  if (!isBitmap(image.data)) return;
  // Offsets 12 and 14 of the 40-byte header hold planes and bit count.
  if (image.planes == 0) image.planes = readU16(image.data, 12);
  if (image.bitCount == 0) image.bitCount = readU16(image.data, 14);
}

IcoImage readImage(const std::vector<uint8_t>& bytes, size_t entry, size_t number,
                   size_t directoryEnd) {
  IcoImage image;
  // Bytes 0 to 2 are single-byte width, height and color count; byte 3 is reserved and skipped.
  image.width = bytes[entry];
  image.height = bytes[entry + 1];
  image.colorCount = bytes[entry + 2];
  image.planes = readU16(bytes, entry + 4);
  image.bitCount = readU16(bytes, entry + 6);
  // Both values are widened to 64 bits so that offset + size cannot wrap: even 0xFFFFFFFF +
  // 0xFFFFFFFF still compares correctly against the file size.
  const uint64_t size = readU32(bytes, entry + 8);
  const uint64_t offset = readU32(bytes, entry + 12);
  const std::string which = "image " + std::to_string(number);
  if (size == 0) throw LauncherException("is not an icon file (.ico): " + which + " is empty");
  // With 1 image, directoryEnd is 22, so an entry at offset 10 that overlaps the directory is
  // rejected.
  if (offset < directoryEnd || offset + size > bytes.size())
    throw LauncherException("is not an icon file (.ico): " + which + " lies outside the file");
  image.data.assign(bytes.begin() + static_cast<long>(offset),
                    bytes.begin() + static_cast<long>(offset + size));
  if (!isPng(image.data) && !isBitmap(image.data))
    throw LauncherException("is not an icon file (.ico): " + which +
                            " is neither a PNG image nor a bitmap");
  completeFromBitmap(image);
  return image;
}

}  // namespace

std::vector<IcoImage> parseIcoFile(const std::vector<uint8_t>& bytes) {
  // The first u16 is reserved and must be 0.
  if (bytes.size() < kDirectorySize || readU16(bytes, 0) != 0)
    throw LauncherException("is not an icon file (.ico)");
  const uint16_t type = readU16(bytes, 2);
  if (type == kCursorType) throw LauncherException("is a cursor, not an icon file (.ico)");
  if (type != kIconType) throw LauncherException("is not an icon file (.ico)");
  const size_t count = readU16(bytes, 4);
  if (count == 0) throw LauncherException("is an icon file with no images");
  // Count 3 gives 6 + 3 * 16 = 54, the lowest offset an image may use.
  const size_t directoryEnd = kDirectorySize + count * kFileEntrySize;
  if (directoryEnd > bytes.size())
    throw LauncherException("is not an icon file (.ico): its directory of " +
                            std::to_string(count) + " images is cut short");
  std::vector<IcoImage> images;
  for (size_t i = 0; i < count; ++i)
    images.push_back(readImage(bytes, kDirectorySize + i * kFileEntrySize, i + 1, directoryEnd));
  return images;
}

std::vector<IcoImage> readIcoFile(const std::string& path) {
  const std::vector<uint8_t> bytes = readFileBytes(path, "the icon file ");
  try {
    return parseIcoFile(bytes);
  } catch (const LauncherException& e) {
    // Prefixes the path so the message reads "PATH is not an icon file (.ico)". Read errors from
    // readFileBytes already carry the path and are raised outside the try.
    throw LauncherException(path + " " + e.message());
  }
}

std::vector<Resource> iconResources(const std::vector<IcoImage>& images, uint16_t groupId,
                                    uint16_t firstId, uint16_t language) {
  std::vector<Resource> resources;
  Resource group;
  group.type.number = kIconGroupResource;
  group.name.number = groupId;
  group.language = language;
  // The group header mirrors the file header: reserved 0, icon type, image count.
  appendU16(group.data, 0);
  appendU16(group.data, kIconType);
  appendU16(group.data, static_cast<uint16_t>(images.size()));
  for (size_t i = 0; i < images.size(); ++i) {
    const IcoImage& image = images[i];
    const uint16_t id = static_cast<uint16_t>(firstId + i);
    Resource icon;
    icon.type.number = kIconResource;
    icon.name.number = id;
    icon.language = language;
    icon.data = image.data;
    resources.push_back(std::move(icon));
    group.data.push_back(image.width);
    group.data.push_back(image.height);
    group.data.push_back(image.colorCount);
    // The reserved byte; the planes, bit count, byte size and id that follow bring the entry to 14
    // bytes.
    group.data.push_back(0);
    appendU16(group.data, image.planes);
    appendU16(group.data, image.bitCount);
    appendU32(group.data, static_cast<uint32_t>(image.data.size()));
    // Where the file entry had a data offset, the group entry names the RT_ICON id.
    appendU16(group.data, id);
  }
  // The group is appended after every icon, so it is the last resource in the result.
  resources.push_back(std::move(group));
  return resources;
}

std::vector<uint16_t> iconGroupMembers(const std::vector<uint8_t>& group) {
  if (group.size() < kDirectorySize) throw LauncherException("an icon group is cut short");
  const size_t count = readU16(group, 4);
  // Each 14-byte entry ends with its id at offset 12; count 2 needs 6 + 28 = 34 bytes.
  if (kDirectorySize + count * kGroupEntrySize > group.size())
    throw LauncherException("an icon group is cut short");
  std::vector<uint16_t> ids;
  for (size_t i = 0; i < count; ++i)
    ids.push_back(readU16(group, kDirectorySize + i * kGroupEntrySize + 12));
  return ids;
}

}  // namespace vd::pack
