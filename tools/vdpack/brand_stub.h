#pragma once
// A Windows launcher stub made the application's own: its icon, version information and
// product name, written into a copy of the stub's resources.
#include <cstdint>
#include <string>
#include <vector>

#include "branding.h"
#include "pe_resources.h"

namespace vd::pack {

// A copy of the Windows program `stub` carrying `branding`:
// - with an icon, the icon group 102 lists the icon's images, added as new RT_ICON resources;
//   the images the old group listed are removed;
// - the version information (every language of it) is replaced by one in US English with the
//   version as file and product version and the texts ProductName, CompanyName,
//   FileDescription, LegalCopyright, OriginalFilename (`fileName`) and InternalName (it
//   without ".exe"). Missing values: the stub's version numbers, the stock product name,
//   the product name as description, no company and no copyright;
// - with a product name, every "Vandrel Wizard" in every string of every string table (every
//   language) is replaced by it, which is the title and the status texts of the dialogs.
// Problems (a stub that is no Windows program, a damaged resource, an icon that cannot be
// read) raise LauncherException naming `what` or the icon file.
std::vector<uint8_t> brandStub(const std::vector<uint8_t>& stub, const Branding& branding,
                               const std::string& fileName, const std::string& what);

// The step of brandStub between reading and writing the resources: `resources` changed as
// described there.
void brandResources(std::vector<Resource>& resources, const Branding& branding,
                    const std::string& fileName, const std::string& what);

// brandStub on the file `stubPath`, which is read whole and left as it is.
std::vector<uint8_t> brandStubFile(const std::string& stubPath, const Branding& branding,
                                   const std::string& fileName);

}  // namespace vd::pack
