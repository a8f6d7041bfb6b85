/*
 * Checks the branding values a user gives, before any launcher is branded. kBrandingValues ties
 * each option and manifest key to its Branding member. checkBrandingOptions walks that table,
 * skips values left empty and asks brandingProblem about the rest; the first phrase returned
 * becomes a UsageError. An icon is checked by reading its .ico file, a version by
 * parseVersionNumbers, and a text by textProblem against a limit in characters.
 */
#include "branding.h"

#include "brand_text.h"
#include "core/exceptions.h"
#include "ico_file.h"
#include "pack_plan.h"
#include "version_resource.h"

namespace vd::pack {
namespace {

// The UTF-8 test comes first, so a malformed value reports only its encoding. Length is in code
// points: "é" counts as one although it is two bytes.
std::string textProblem(const std::string& value, size_t limit) {
  size_t length = 0;
  try {
    length = characterCount(value);
  } catch (const LauncherException&) {
    return "is not UTF-8 text";
  }
  if (value.empty()) return "is empty";
  if (hasControlCharacter(value)) return "holds a line break or another control character";
  if (length > limit)
    return "is " + std::to_string(length) + " characters long; at most " + std::to_string(limit) +
           " fit";
  return std::string();
}

}  // namespace

const BrandingValue kBrandingValues[6] = {
    {"--icon", "ICON", BrandingField::kIcon, &Branding::icon},
    {"--version", "VERSION", BrandingField::kVersion, &Branding::version},
    {"--product", "PRODUCT", BrandingField::kProduct, &Branding::product},
    {"--company", "COMPANY", BrandingField::kCompany, &Branding::company},
    {"--description", "DESCRIPTION", BrandingField::kDescription, &Branding::description},
    {"--copyright", "COPYRIGHT", BrandingField::kCopyright, &Branding::copyright}};

bool Branding::empty() const {
  return icon.empty() && version.empty() && product.empty() && company.empty() &&
         description.empty() && copyright.empty();
}

std::string brandingProblem(BrandingField field, const std::string& value) {
  switch (field) {
    case BrandingField::kIcon:
      if (value.empty()) return "is empty";
      try {
        readIcoFile(value);
      } catch (const LauncherException& e) {
        return "cannot be used: " + e.message();
      }
      return std::string();
    case BrandingField::kVersion:
      if (parseVersionNumbers(value)) return std::string();
      return "is not 1 to 4 numbers separated by dots, each 0 to 65535 (such as 1.2 or 1.2.3.4)";
    case BrandingField::kProduct:
      return textProblem(value, kMaxProductLength);
    default:
      return textProblem(value, kMaxBrandingTextLength);
  }
}

void checkBrandingOptions(const Branding& branding) {
  for (const BrandingValue& value : kBrandingValues) {
    // The row's member pointer picks the Branding string, so this loop needs no case for each
    // field.
    const std::string& text = branding.*value.member;
    // An empty value means "not given" here; it is skipped, although brandingProblem alone would
    // call it empty.
    if (text.empty()) continue;
    std::string problem = brandingProblem(value.field, text);
    if (!problem.empty())
      throw UsageError(std::string(value.option) + " \"" + text + "\" " + problem);
  }
}

}  // namespace vd::pack
