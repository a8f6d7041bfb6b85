// The per-descriptor search strategies: registry hints, path hints, platform JVM paths.
#include "core/log.h"
#include "jvm/drive_list.h"
#include "jvm/jvm_descriptor.h"
#include "jvm/path_hint.h"
#include "jvm/platform_hint.h"

namespace vd {

// Each non-empty PLATFORM_HINT is expanded into references, and each reference is resolved into
// homes. The first home that verify accepts ends the search, in tag, reference and home order.
std::optional<JvmMatch> JvmDescriptor::findByPlatformHints(const CandidateCheck& verify,
                                                           const HintSources& sources) {
  if (!hasRequiredProperties()) return std::nullopt;
  writeLog("Searching for " + description() + " using platform hints");
  for (const std::string& hint : tags_.values("PLATFORM_HINT")) {
    // An empty value is skipped rather than expanded.
    if (hint.empty()) continue;
    for (const std::string& reference : expandPlatformHint(hint, sources)) {
      for (const std::string& home : resolvePlatformHint(reference, sources)) {
        if (home.empty()) continue;
        writeLog("Checking JVM at " + home + " which was resolved from platform hint " + reference);
        if (std::optional<JvmMatch> match = verify(*this, home)) return match;
      }
    }
  }
  return std::nullopt;
}

std::optional<JvmMatch> JvmDescriptor::findByPathHints(const CandidateCheck& verify,
                                                       const std::string& launcherDirectory,
                                                       const HintSources& sources) {
  if (!hasRequiredProperties()) return std::nullopt;
  writeLog("Searching for " + description() + " using path hints");
  // The drive list is read once and shared by all of this descriptor's hints. The executable lets
  // a "<PATH>" hint derive a home from the Java program found on PATH.
  PathHintPlaces places{launcherDirectory, driveList(sources), value("JVM_EXE")};
  // Hints are tried in tag order, and the first one that yields a verified home wins.
  for (const std::string& hint : tags_.values("PATH_HINT"))
    if (std::optional<JvmMatch> match = checkPathHint(verify, hint, places, sources)) return match;
  return std::nullopt;
}

// Every place the hint names (path_hint.h), in order; a JVM found beside the launcher that the
// user started goes away with it.
std::optional<JvmMatch> JvmDescriptor::checkPathHint(const CandidateCheck& verify,
                                                     const std::string& hint,
                                                     const PathHintPlaces& places,
                                                     const HintSources& sources) {
  // A hint with no candidates, such as one with an unset variable, simply passes to the next.
  for (const PathHintCandidate& candidate : pathHintCandidates(hint, places, sources)) {
    if (candidate.logged) writeLog("Checking path hint " + candidate.home);
    std::optional<JvmMatch> match = verify(*this, candidate.home);
    if (!match) continue;
    // Only a candidate beside the launcher forces temporary on. Otherwise, whatever verify set is
    // left as it is.
    if (candidate.temporary) match->temporary = true;
    return match;
  }
  return std::nullopt;
}

// No platform JVM paths are known here: the strategy only announces itself.
std::optional<JvmMatch> JvmDescriptor::findByPlatformJvmPaths(const CandidateCheck&) {
  // The JVM_PROPERTIES check still runs, so a missing tag is warned about here too. Both paths
  // answer nothing.
  if (!hasRequiredProperties()) return std::nullopt;
  writeLog("Searching for " + description() + " using platform specific JVM Path hints");
  return std::nullopt;
}

}  // namespace vd
