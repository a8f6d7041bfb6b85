#pragma once
// What a Windows launcher shows of the application it starts: its icon, its version and its
// names. Given as `vdpack build --icon ... --product ...` or as the ICON, VERSION, PRODUCT,
// COMPANY, DESCRIPTION and COPYRIGHT keys of `vdpack app`; a value left empty is not given.
#include <cstddef>
#include <string>

namespace vd::pack {

struct Branding {
  std::string icon;     // path of an .ico file
  std::string version;  // 1 to 4 dotted numbers, each 0 to 65535
  std::string product;  // the name the end user sees
  std::string company;
  std::string description;
  std::string copyright;
  bool empty() const;
};

// The longest product name, in characters: "Initializing PRODUCT..." then stays on the first
// line of the progress dialog's status text in every language, and the title shows it whole.
inline constexpr size_t kMaxProductLength = 40;
// The longest company, description or copyright text, in characters.
inline constexpr size_t kMaxBrandingTextLength = 256;

// The name the launchers carry before branding, in their texts and version information.
inline constexpr const char16_t* kStockProductName = u"Vandrel Wizard";

// The values vdpack takes, by the names of their `vdpack build` option and manifest key.
enum class BrandingField { kIcon, kVersion, kProduct, kCompany, kDescription, kCopyright };

// One value: the `vdpack build` option and the `vdpack app` key that give it, and where
// Branding holds it. kBrandingValues lists all six, in the order messages name them.
struct BrandingValue {
  const char* option;
  const char* key;
  BrandingField field;
  std::string Branding::*member;
};
extern const BrandingValue kBrandingValues[6];

// What is wrong with one value, as a phrase that follows the value in a message ("is longer
// than ..."), or the empty string. An icon's value is read as an .ico file.
std::string brandingProblem(BrandingField field, const std::string& value);

// Raises UsageError "--OPTION VALUE: problem" for the first value of `branding` that has one.
void checkBrandingOptions(const Branding& branding);

}  // namespace vd::pack
