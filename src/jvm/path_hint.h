#pragma once
// How one PATH_HINT value turns into candidate JVM homes.
//
// - "<PATH>": the home of the Java executable found on PATH (links resolved).
// - "#NAME#" is replaced by the environment variable NAME; an unset or empty one leaves the
//   hint without candidates.
// - A hint at the root of no named drive ("\Java", "/usr/lib/jvm") is tried on every drive; a
//   fully qualified one ("C:\Java", "\\server\share\Java") as it stands; any other is relative
//   to the launcher's directory, and what is found there is temporary.
// - A "*" in the last component matches any run of characters: every directory that matches
//   is a candidate, the newest version first.
#include <optional>
#include <string>
#include <vector>

#include "jvm/hint_sources.h"

namespace vd {

inline constexpr char kPathOnlyHint[] = "<PATH>";

struct PathHintCandidate {
  std::string home;
  bool logged = true;      // "Checking path hint HOME" goes to the log before it is verified
  bool temporary = false;  // found beside the launcher, so it goes away with it
};

// Where the hints of one jvm file look.
struct PathHintPlaces {
  std::string launcherDirectory;
  std::vector<std::string> drives;  // as driveList() gives them
  std::string executable;           // the jvm file's JVM_EXE
};

// The candidates of one hint, in the order they are to be verified. Logs why a hint that
// names an unset variable, or "<PATH>" without a Java executable on PATH, gives none.
std::vector<PathHintCandidate> pathHintCandidates(const std::string& hint,
                                                  const PathHintPlaces& places,
                                                  const HintSources& sources);

// The hint with every "#NAME#" (NAME: one or more characters other than "#") replaced by the
// variable's value; nothing when one of them is unset or empty, whose name then goes to
// `missing`. A "#" that closes no such pair stays as it is.
std::optional<std::string> expandHintVariables(const std::string& hint, const HintSources& sources,
                                               std::string* missing = nullptr);

// Whether `name` matches `pattern`, where "*" stands for any run of characters (none
// included) and every other character for itself, compared as the system compares names.
bool matchesWildcard(const std::string& name, const std::string& pattern);

// The directories of `parent` (empty, or ending with a separator) whose names match
// `pattern`, as paths below `parent`, the newest version first.
std::vector<std::string> matchingDirectories(const std::string& parent, const std::string& pattern);

// The home of an executable at `path` whose path relative to the home is `executable`
// (JVM_EXE): `path` without that tail and the separator before it. Nothing when `path` does
// not end that way.
std::optional<std::string> homeOfExecutable(const std::string& path, const std::string& executable);

}  // namespace vd
