/*
 * Turns registry reference hints into JVM homes. A hint splits into hive, key path and value name.
 * Its hive must match one of five root names exactly, or a LauncherException naming the hive and
 * the hint is raised. Expansion replaces key components that are exactly "*" with the subkeys
 * found there, newest first, and resolution then reads one value per hint; all registry access
 * goes through the HintSources given.
 */
#include "jvm/platform_hint.h"

#include <optional>

#include "core/exceptions.h"
#include "core/log.h"
#include "core/text.h"
#include "jvm/version_order.h"

namespace vd {
namespace {

using os::RegistryRead;
using os::RegistryRoot;

std::optional<RegistryRoot> rootNamed(const std::string& hive) {
  if (hive == "HKEY_LOCAL_MACHINE") return RegistryRoot::kLocalMachine;
  if (hive == "HKEY_CURRENT_USER") return RegistryRoot::kCurrentUser;
  if (hive == "HKEY_USERS") return RegistryRoot::kUsers;
  if (hive == "HKEY_CLASSES_ROOT") return RegistryRoot::kClassesRoot;
  if (hive == "HKEY_CURRENT_CONFIG") return RegistryRoot::kCurrentConfig;
  return std::nullopt;
}

RegistryRoot rootOf(const PlatformHintParts& parts, const std::string& hint) {
  std::optional<RegistryRoot> root = rootNamed(parts.hive);
  if (!root) throw LauncherException(formatResource(kStrInvalidHive, {parts.hive, hint}));
  return *root;
}

// Splits on every backslash and keeps empty components: "SOFTWARE\*\JavaHome" gives {"SOFTWARE",
// "*", "JavaHome"}, and "" gives one empty component.
std::vector<std::string> splitKeyPath(const std::string& path) {
  std::vector<std::string> components;
  size_t start = 0;
  for (size_t end; (end = path.find('\\', start)) != std::string::npos; start = end + 1)
    components.push_back(path.substr(start, end - start));
  components.push_back(path.substr(start));
  return components;
}

// Components [0, count) joined by backslashes.
std::string joinKeyPath(const std::vector<std::string>& components, size_t count) {
  std::string path;
  for (size_t i = 0; i < count; ++i) path += (i ? "\\" : "") + components[i];
  return path;
}

std::vector<std::string> nonEmpty(const std::string& text) {
  if (text.empty()) return {};
  return {text};
}

}  // namespace

PlatformHintParts splitPlatformHint(const std::string& hint) {
  PlatformHintParts parts;
  size_t start = (!hint.empty() && hint[0] == '\\') ? 1 : 0;
  size_t first = hint.find('\\', start);
  // Without a backslash after the hive all parts stay empty, and the empty hive is then rejected
  // as unknown.
  if (first == std::string::npos) return parts;
  size_t last = hint.rfind('\\');
  parts.hive = hint.substr(start, first - start);
  parts.fallbackKeyPath = hint.substr(first + 1);
  // "HKEY_CURRENT_USER\Java" makes Java both the key and the value name, while
  // "HKEY_LOCAL_MACHINE\SOFTWARE\JavaSoft\JavaHome" gives key SOFTWARE\JavaSoft and value
  // JavaHome.
  if (first == last) {
    parts.keyPath = parts.fallbackKeyPath;
    parts.valueName = parts.fallbackKeyPath;
  } else {
    parts.keyPath = hint.substr(first + 1, last - first - 1);
    parts.valueName = hint.substr(last + 1);
  }
  return parts;
}

std::vector<std::string> expandPlatformHint(const std::string& hint, const HintSources& sources) {
  PlatformHintParts parts = splitPlatformHint(hint);
  RegistryRoot root = rootOf(parts, hint);
  // fallbackKeyPath ends with the value name, so a "*" there is expanded too.
  std::vector<std::string> components = splitKeyPath(parts.fallbackKeyPath);
  size_t star = 0;
  while (star < components.size() && components[star] != "*") ++star;
  if (star == components.size()) return {hint};

  // head is the hint up to and including the hive's backslash, so rebuilt hints keep the caller's
  // form.
  std::string head = hint.substr(0, hint.size() - parts.fallbackKeyPath.size());
  // Subkeys 17 and 21 under JDK\*\JavaHome give the JDK\21 hint first; no subkeys give an empty
  // result.
  std::vector<std::string> subkeys = sources.registrySubkeys(root, joinKeyPath(components, star));
  sortNewestFirst(subkeys);
  std::vector<std::string> expanded;
  for (const std::string& subkey : subkeys) {
    components[star] = subkey;
    // Later stars are expanded below each subkey in turn.
    for (std::string& each :
         expandPlatformHint(head + joinKeyPath(components, components.size()), sources))
      expanded.push_back(std::move(each));
  }
  return expanded;
}

std::vector<std::string> resolvePlatformHint(const std::string& hint, const HintSources& sources) {
  // An empty hint gives no entry without reading the registry or raising.
  if (hint.empty()) return {};
  PlatformHintParts parts = splitPlatformHint(hint);
  std::optional<RegistryRoot> root = rootOf(parts, hint);

  RegistryRead read = sources.readRegistryText(*root, parts.keyPath, parts.valueName);
  // A key that opens but lacks the value may hold the home as its default value instead.
  if (read.status == RegistryRead::Status::kValueNotRead)
    read = sources.readRegistryText(*root, parts.fallbackKeyPath, "");
  // A value that is found but empty gives no entry either.
  if (read.status == RegistryRead::Status::kFound) return nonEmpty(read.text);
  writeLog(formatResource(kStrInvalidPlatformHint, {systemErrorText(read.error)}), kLogWarning);
  return {};
}

}  // namespace vd
