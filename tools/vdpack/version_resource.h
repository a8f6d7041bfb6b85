#pragma once
// The version information of a Windows program (resource type 16, VS_VERSIONINFO): the
// version numbers Explorer and installers compare, and the texts of the file's properties.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vd::pack {

using VersionNumbers = std::array<uint16_t, 4>;

// "1", "1.2", "1.2.3" or "1.2.3.4", each part a decimal number from 0 to 65535; missing parts
// are 0. Anything else gives nothing.
std::optional<VersionNumbers> parseVersionNumbers(const std::string& text);

// "1.2.3.4".
std::string versionText(const VersionNumbers& numbers);

struct VersionInfo {
  VersionNumbers numbers{};  // the file and product version
  // The string table's texts (name, value), written in this order under one table for
  // US English, Unicode (040904B0), which the translation list names.
  std::vector<std::pair<std::u16string, std::u16string>> strings;
};

// The bytes of a VS_VERSIONINFO resource: the fixed file information of an application for
// Windows, the StringFileInfo and the VarFileInfo translation.
std::vector<uint8_t> buildVersionResource(const VersionInfo& info);

// The file version of a VS_VERSIONINFO resource's fixed file information, or nothing when the
// data holds none.
std::optional<VersionNumbers> readFileVersion(const std::vector<uint8_t>& resource);

}  // namespace vd::pack
