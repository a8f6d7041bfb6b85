/*
 * Turns one PATH_HINT into candidate homes. "<PATH>" looks up the executable's file name on PATH
 * and strips JVM_EXE from the found path. Any other hint first has its #NAME# variables expanded,
 * then is tried on every drive, taken as it stands, or appended to the launcher's directory. A "*"
 * in the last component is handed to matchingDirectories, whose matches are always logged.
 */
#include "jvm/path_hint.h"

#include "core/log.h"
#include "os/path_forms.h"

namespace vd {
namespace {

// The last component of a path, after its last separator.
size_t lastComponentStart(const std::string& path) {
  // Scans back from the end. For "C:\jdk*" the start is 3; a path with no separator gives 0, and
  // one ending in a separator gives its size.
  size_t start = path.size();
  while (start > 0 && !os::isPathSeparator(path[start - 1])) --start;
  return start;
}

// The path itself, or every directory its last component's wildcard matches.
void addPlaces(const std::string& path, bool temporary, bool logged,
               std::vector<PathHintCandidate>& candidates) {
  size_t last = lastComponentStart(path);
  // A star before the last separator is literal text: "C:\j*\jdk" yields that one candidate
  // unchanged.
  if (path.find('*', last) == std::string::npos) {
    candidates.push_back({path, logged, temporary});
    return;
  }
  // The parent keeps its trailing separator, as matchingDirectories expects. Matches from a
  // relative hint stay temporary.
  for (std::string& home : matchingDirectories(path.substr(0, last), path.substr(last)))
    candidates.push_back({std::move(home), true, temporary});
}

void addJavaOnPath(const PathHintPlaces& places, const HintSources& sources,
                   std::vector<PathHintCandidate>& candidates) {
  const std::string& exe = places.executable;
  // Only the file name is searched for: a JVM_EXE of "bin\java.exe" looks up "java.exe".
  std::string name = exe.substr(lastComponentStart(exe));
  std::optional<std::string> found = sources.programOnPath(name);
  if (!found) {
    writeLog("No " + name + " on PATH for path hint " + kPathOnlyHint);
    return;
  }
  // The resolved path must end with the whole JVM_EXE, or no home can be cut from it.
  std::optional<std::string> home = homeOfExecutable(*found, exe);
  if (!home) {
    writeLog("The " + name + " on PATH, " + *found + ", does not end with " + exe +
             ": no candidate from path hint " + kPathOnlyHint);
    return;
  }
  candidates.push_back({std::move(*home), true, false});
}

}  // namespace

std::optional<std::string> expandHintVariables(const std::string& hint, const HintSources& sources,
                                               std::string* missing) {
  std::string expanded;
  size_t from = 0;
  for (;;) {
    // Example: "#JAVA_HOME#\bin" with JAVA_HOME set to "C:\jdk" gives open 0 and close 10, and
    // expands to "C:\jdk\bin".
    size_t open = hint.find('#', from);
    size_t close = open == std::string::npos ? open : hint.find('#', open + 1);
    if (close == std::string::npos) break;
    if (close == open + 1) {  // "##" names nothing: the first "#" is text
      expanded.append(hint, from, close - from);
      // Scanning again from the second "#" lets it open the next pair: in "a##B#" the name is "B"
      // and the text before it is "a#".
      from = close;
      continue;
    }
    std::string name = hint.substr(open + 1, close - open - 1);
    std::optional<std::string> value = sources.environmentVariable(name);
    // An empty value counts as missing, so the whole hint yields nothing rather than a path with a
    // gap.
    if (!value || value->empty()) {
      if (missing) *missing = name;
      return std::nullopt;
    }
    expanded.append(hint, from, open - from).append(*value);
    from = close + 1;
  }
  return expanded.append(hint, from, std::string::npos);
}

std::vector<PathHintCandidate> pathHintCandidates(const std::string& hint,
                                                  const PathHintPlaces& places,
                                                  const HintSources& sources) {
  std::vector<PathHintCandidate> candidates;
  if (hint == kPathOnlyHint) {
    addJavaOnPath(places, sources, candidates);
    return candidates;
  }
  std::string missing;
  std::optional<std::string> path = expandHintVariables(hint, sources, &missing);
  if (!path) {
    writeLog("Skipping path hint " + hint + ": the environment variable " + missing +
             " is unset or empty");
    return candidates;
  }
  // The leading separator is replaced by each drive root plus a separator. "\Java" on drives "C:"
  // and "D:" gives "C:\Java" and "D:\Java", and on the POSIX root "" it gives "/Java".
  if (os::startsAtDriveRoot(*path)) {
    for (const std::string& root : places.drives)
      addPlaces(root + os::kPathSeparator + path->substr(1), false, true, candidates);
  } else if (os::isFullyQualifiedPath(*path)) {
    addPlaces(*path, false, true, candidates);
  } else {
    const std::string& directory = places.launcherDirectory;
    // Candidates beside the launcher are temporary and not logged, though wildcard matches of them
    // still are. With no launcher directory, the hint is tried as written.
    addPlaces(directory.empty() ? *path : os::joinPath(directory, "") + *path, true, false,
              candidates);
  }
  return candidates;
}

}  // namespace vd
