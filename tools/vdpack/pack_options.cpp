/*
 * Builds a PackPlan from the arguments of the build or check command. parsePlanOptions reads an
 * optional manifest first. It then walks the options in order through applyOption, so a later
 * option overrides an earlier value and each --file is appended after the manifest's files. Only
 * after all options are read does it resolve the manifest's stub, require a stub (and an output
 * for build), and check branding against the stub's platform. fileGiven is carried through the
 * walk so that --compressed can only attach to a --file given on the command line.
 */
#include "branding.h"
#include "check_stub.h"
#include "manifest.h"
#include "pack_fields.h"
#include "pack_paths.h"
#include "pack_plan.h"
#include "stub_locator.h"

namespace vd::pack {
namespace {

// A colon that belongs to a drive ("C:\dir") is part of the path, not the name separator.
bool isDriveColon(const std::string& rest, size_t colon) {
  // Only a colon at index 1 that is followed by a separator counts as a drive colon.
  // "C:\dir\a.jar" keeps its whole path, but "C:name" splits into path "C" and name "name".
  return colon == 1 && rest.size() > 2 && (rest[2] == '\\' || rest[2] == '/');
}

// TYPE:ID:PATH[:NAME]
PackFile parseFileSpec(const std::string& spec) {
  size_t first = spec.find(':');
  // second stays npos when there is no first colon, so one test covers both missing colons.
  size_t second = first == std::string::npos ? first : spec.find(':', first + 1);
  if (second == std::string::npos)
    throw UsageError("--file wants TYPE:ID:PATH[:NAME], not \"" + spec + "\"");
  PackFile file;
  file.type = parseFileType(spec.substr(0, first));
  file.fileId = parseFileId(spec.substr(first + 1, second - first - 1));
  std::string rest = spec.substr(second + 1);
  // The last colon separates the name, so a path may hold colons but a NAME may not. Example:
  // "1:3:lib/a.jar:b.jar" gives type 1, id 3, path lib/a.jar and name b.jar. Without ":b.jar" the
  // name would be a.jar.
  size_t colon = rest.rfind(':');
  if (colon != std::string::npos && !isDriveColon(rest, colon)) {
    file.path = rest.substr(0, colon);
    file.name = rest.substr(colon + 1);
  } else {
    file.path = rest;
    file.name = baseName(rest);
  }
  if (file.path.empty()) throw UsageError("--file \"" + spec + "\" names no file");
  std::string problem = entryNameProblem(file.name);
  if (!problem.empty())
    throw UsageError("the entry name \"" + file.name + "\" of --file " + spec + " " + problem);
  return file;
}

// The branding option's field of `plan`, or null for another option.
std::string* brandingValue(const std::string& option, PackPlan& plan) {
  // Each kBrandingValues entry pairs an option with a pointer to a Branding member, so applyOption
  // can assign any branding field through the returned pointer without a case per option.
  for (const BrandingValue& value : kBrandingValues)
    if (option == value.option) return &(plan.branding.*value.member);
  return nullptr;
}

bool isBuildOption(const std::string& option) {
  // The branding options are accepted here as well, so this test covers every option that takes a
  // value. --no-check is handled before this test is reached, since it takes no value.
  for (const char* known : {"--stub", "--out", "--kind", "--file", "--compressed", "--tail"})
    if (option == known) return true;
  for (const BrandingValue& value : kBrandingValues)
    if (option == value.option) return true;
  return false;
}

// Branding is written into the resources of a Windows program; a Linux launcher has none.
void checkBranding(const PackPlan& plan) {
  // When there is no branding, the stub is not opened here at all.
  if (plan.branding.empty()) return;
  checkBrandingOptions(plan.branding);
  if (readStubPlatform(plan.stub).system != StubPlatform::System::kWindows)
    throw UsageError(
        "--icon, --version, --product, --company, --description and --copyright "
        "brand a Windows launcher, and the stub " +
        plan.stub + " is not one");
}

// The options after the manifest (if any) change or extend what it describes.
void applyOption(const std::string& option, const std::string& value, bool& fileGiven,
                 PackPlan& plan) {
  if (std::string* field = brandingValue(option, plan)) {
    // An empty value would look the same as the option not being given.
    if (value.empty()) throw UsageError(option + " needs a value (see vdpack --help)");
    *field = value;
  } else if (option == "--stub") {
    plan.stub = resolveStub(value, std::string());
  } else if (option == "--out") {
    plan.out = value;
  } else if (option == "--kind") {
    plan.kind = parseKind(value, "--kind");
  } else if (option == "--file") {
    plan.files.push_back(parseFileSpec(value));
    fileGiven = true;
  } else if (option == "--compressed") {
    if (!fileGiven) throw UsageError("--compressed must follow the --file it describes");
    parseCompressedSize(value, plan.files.back());
  } else {
    // Only --tail reaches this branch, since isBuildOption has admitted the option and every other
    // name is handled above. The tail may be up to 1ll << 32 zero bytes.
    plan.tailBytes = static_cast<uint64_t>(parseNumber(value, 0, 1ll << 32, "--tail"));
  }
}

}  // namespace

PackPlan parsePlanOptions(const std::vector<std::string>& args, bool needOut) {
  PackPlan plan;
  size_t i = 0;
  Manifest manifest;
  // A first argument that does not start with "--" is the manifest. Its plan is the starting point
  // that the options then change.
  if (!args.empty() && args[0].rfind("--", 0) != 0) {
    manifest = readManifest(args[i++]);
    plan = manifest.plan;
  }
  bool fileGiven = false;
  for (; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (option == "--no-check") {
      plan.checked = false;
      continue;
    }
    if (!isBuildOption(option))
      throw UsageError("unknown option " + option + " (see vdpack --help)");
    // The value is consumed by the ++i below, so it is never taken for an option.
    if (i + 1 >= args.size()) throw UsageError(option + " needs a value (see vdpack --help)");
    applyOption(option, args[++i], fileGiven, plan);
  }
  // The manifest's STUB counts only when no --stub replaced it: a stub name it gives need not
  // be installed then.
  if (plan.stub.empty() && !manifest.stub.empty()) plan.stub = resolveManifestStub(manifest);
  const std::string& name = manifest.path;
  // Without a manifest, this test already catches a missing stub or output. The two tests after it
  // can therefore fire only with a manifest, and they name its path.
  if (name.empty() && (plan.stub.empty() || (needOut && plan.out.empty())))
    throw UsageError(needOut ? "build needs a MANIFEST, or --stub and --out"
                             : "check needs a MANIFEST, or --stub");
  if (plan.stub.empty())
    throw UsageError(name + ": no STUB (nor --stub): the launcher to start from");
  if (needOut && plan.out.empty())
    throw UsageError(name + ": no OUT (nor --out): the file to write");
  // Branding is checked last, once the final stub is known, because --stub may come after the
  // branding options.
  checkBranding(plan);
  return plan;
}

PackPlan parseBuildOptions(const std::vector<std::string>& args) {
  return parsePlanOptions(args, true);
}

}  // namespace vd::pack
