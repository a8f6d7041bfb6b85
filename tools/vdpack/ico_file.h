#pragma once
// Icon files (.ico) and the resources a Windows program carries an icon as: one RT_ICON per
// image and an RT_GROUP_ICON directory that names them by id.
#include <cstdint>
#include <string>
#include <vector>

#include "pe_resources.h"

namespace vd::pack {

// One image of an icon, with the fields of its directory entry.
struct IcoImage {
  uint8_t width = 0;  // 0 means 256
  uint8_t height = 0;
  uint8_t colorCount = 0;
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  std::vector<uint8_t> data;  // a PNG file or a device-independent bitmap with its mask
};

// The images of the icon file `bytes`. A file that is no icon (not an icon directory, a
// cursor, an entry pointing outside the file, an image that is neither PNG nor bitmap) or an
// icon without images raises LauncherException with a phrase saying what is wrong.
std::vector<IcoImage> parseIcoFile(const std::vector<uint8_t>& bytes);

// The images of the icon file at `path`; problems as for parseIcoFile, and one that cannot be
// read. Messages start with `path`.
std::vector<IcoImage> readIcoFile(const std::string& path);

// `images` as resources: an RT_ICON each, numbered from `firstId`, then the RT_GROUP_ICON
// `groupId` listing them; all in `language`.
std::vector<Resource> iconResources(const std::vector<IcoImage>& images, uint16_t groupId,
                                    uint16_t firstId, uint16_t language);

// The RT_ICON ids an RT_GROUP_ICON directory names; a directory too short for its count
// raises LauncherException.
std::vector<uint16_t> iconGroupMembers(const std::vector<uint8_t>& group);

}  // namespace vd::pack
