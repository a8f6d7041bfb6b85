/*
 * Brands a Windows launcher stub. It reads the stub's resources, replaces the stock product name
 * in string tables, the launcher's icon group and the version information with the Branding
 * values, then writes the resources back. brandStub chains readResources, brandResources and
 * writeResources; brandStubFile reads the stub from disk first. The version resource is always
 * rebuilt, while the product name and the icon change only when given. The `what` text prefixes
 * errors so they name the stub.
 */
#include "brand_stub.h"

#include <algorithm>
#include <set>

#include "brand_strings.h"
#include "brand_text.h"
#include "core/exceptions.h"
#include "file_bytes.h"
#include "ico_file.h"
#include "pe_resources.h"
#include "version_resource.h"

namespace vd::pack {
namespace {

constexpr uint16_t kLauncherIconGroup = 102;
constexpr uint16_t kVersionResourceName = 1;
constexpr size_t kExeSuffixLength = 4;

bool isType(const Resource& resource, uint16_t type) {
  // A numbered resource has empty text; a type given as a string never matches.
  return resource.type.text.empty() && resource.type.number == type;
}

bool isLauncherIconGroup(const Resource& resource) {
  return isType(resource, kIconGroupResource) && resource.name.text.empty() &&
         resource.name.number == kLauncherIconGroup;
}

void replaceProductName(std::vector<Resource>& resources, const std::u16string& product,
                        const std::string& what) {
  for (Resource& resource : resources) {
    // Only string tables are edited; replaceInStringBlock re-encodes a block only if it held the
    // stock name.
    if (!isType(resource, kStringTableResource)) continue;
    try {
      replaceInStringBlock(resource.data, kStockProductName, product);
    } catch (const LauncherException& e) {
      throw LauncherException(what + ": " + e.message());
    }
  }
}

// The old group's images go with it; new images get ids above every icon id in use, so
// that no other group loses one of its images.
void replaceIcon(std::vector<Resource>& resources, const std::vector<IcoImage>& images,
                 const std::string& what) {
  std::set<uint16_t> oldImages;
  // The new images take the language of the last launcher group found, or 0 when there is none.
  uint16_t language = 0;
  for (const Resource& resource : resources) {
    if (!isLauncherIconGroup(resource)) continue;
    language = resource.language;
    try {
      for (uint16_t id : iconGroupMembers(resource.data)) oldImages.insert(id);
    } catch (const LauncherException& e) {
      throw LauncherException(what + ": " + e.message());
    }
  }
  // Removes the launcher group and only its own images; images of other groups stay.
  std::erase_if(resources, [&](const Resource& resource) {
    return isLauncherIconGroup(resource) ||
           (isType(resource, kIconResource) && resource.name.text.empty() &&
            oldImages.count(resource.name.number));
  });
  // The first free id is one above the highest numbered icon left, and at least 1: with icons 1 to
  // 3 left and 4 new images, the ids are 4 to 7.
  uint32_t firstId = 1;
  for (const Resource& resource : resources)
    if (isType(resource, kIconResource) && resource.name.text.empty())
      firstId = std::max<uint32_t>(firstId, resource.name.number + 1u);
  // Resource ids are 16 bits, so the new ids must fit below that limit.
  if (firstId + images.size() > 0xFFFF)
    throw LauncherException(what + ": no resource ids are left for " +
                            std::to_string(images.size()) + " icon images");
  for (Resource& resource :
       iconResources(images, kLauncherIconGroup, static_cast<uint16_t>(firstId), language))
    resources.push_back(std::move(resource));
}

std::string withoutExe(const std::string& fileName) {
  // A name shorter than ".exe" cannot carry the suffix.
  if (fileName.size() < kExeSuffixLength) return fileName;
  std::string suffix = fileName.substr(fileName.size() - kExeSuffixLength);
  std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return suffix == ".exe" ? fileName.substr(0, fileName.size() - kExeSuffixLength) : fileName;
}

VersionInfo versionInfo(const Branding& branding, const VersionNumbers& stubVersion,
                        const std::string& fileName) {
  VersionInfo info;
  std::optional<VersionNumbers> given = parseVersionNumbers(branding.version);
  // A VERSION that parseVersionNumbers cannot read still appears as written in the version
  // strings, while the numeric fields fall back to the stub's own file version.
  info.numbers = given ? *given : stubVersion;
  const std::u16string version =
      utf16FromUtf8(branding.version.empty() ? versionText(info.numbers) : branding.version);
  const std::u16string product =
      branding.product.empty() ? kStockProductName : utf16FromUtf8(branding.product);
  const std::u16string description =
      branding.description.empty() ? product : utf16FromUtf8(branding.description);
  auto add = [&info](const char16_t* name, const std::u16string& text) {
    // Empty values are left out of the string table.
    if (!text.empty()) info.strings.emplace_back(name, text);
  };
  add(u"CompanyName", utf16FromUtf8(branding.company));
  add(u"FileDescription", description);
  add(u"FileVersion", version);
  add(u"InternalName", utf16FromUtf8(withoutExe(fileName)));
  add(u"LegalCopyright", utf16FromUtf8(branding.copyright));
  add(u"OriginalFilename", utf16FromUtf8(fileName));
  add(u"ProductName", product);
  add(u"ProductVersion", version);
  return info;
}

// Every language of the old version information gives way to the one built here, which
// keeps the first one's language.
void replaceVersion(std::vector<Resource>& resources, const Branding& branding,
                    const std::string& fileName) {
  VersionNumbers stubVersion{};
  uint16_t language = 0;
  bool found = false;
  for (const Resource& resource : resources) {
    // Only the first version resource gives the language and numbers; if there is none, or its
    // numbers cannot be read, they stay zero.
    if (!isType(resource, kVersionResource) || found) continue;
    found = true;
    language = resource.language;
    if (std::optional<VersionNumbers> numbers = readFileVersion(resource.data))
      stubVersion = *numbers;
  }
  // Every version resource goes, in every language, so exactly one remains.
  std::erase_if(resources,
                [](const Resource& resource) { return isType(resource, kVersionResource); });
  Resource version;
  version.type.number = kVersionResource;
  version.name.number = kVersionResourceName;
  version.language = language;
  version.data = buildVersionResource(versionInfo(branding, stubVersion, fileName));
  resources.push_back(std::move(version));
}

}  // namespace

void brandResources(std::vector<Resource>& resources, const Branding& branding,
                    const std::string& fileName, const std::string& what) {
  if (!branding.product.empty())
    replaceProductName(resources, utf16FromUtf8(branding.product), what);
  if (!branding.icon.empty()) replaceIcon(resources, readIcoFile(branding.icon), what);
  // This runs even with no branding, so InternalName and OriginalFilename always match fileName.
  replaceVersion(resources, branding, fileName);
}

std::vector<uint8_t> brandStub(const std::vector<uint8_t>& stub, const Branding& branding,
                               const std::string& fileName, const std::string& what) {
  std::vector<Resource> resources = readResources(stub, what);
  brandResources(resources, branding, fileName, what);
  return writeResources(stub, resources, what);
}

std::vector<uint8_t> brandStubFile(const std::string& stubPath, const Branding& branding,
                                   const std::string& fileName) {
  return brandStub(readFileBytes(stubPath), branding, fileName, stubPath);
}

}  // namespace vd::pack
