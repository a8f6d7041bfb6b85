// Path hints beyond a plain path: wildcards in the last component (newest version first),
// environment variables, and the java on PATH. The directories are real ones in the scratch
// directory; the drives and the environment come from the test.
#include "jvm/path_hint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "jvm/jvm_descriptor.h"
#include "jvm/version_order.h"
#include "launch_fixture.h"
#include "os/process.h"

namespace vd {
namespace {

namespace fs = std::filesystem;
using testing::jvmOf;

// Drives that are directories of the test (or the root file system), given variables; PATH
// searches go to the real system unless a test fills `onPath`.
class PlaceSources : public HintSources {
 public:
  // Every registry read reports a key that could not be opened, with empty text.
  os::RegistryRead readRegistryText(os::RegistryRoot, const std::string&,
                                    const std::string&) const override {
    return os::RegistryRead{os::RegistryRead::Status::kKeyNotOpened, 2, ""};
  }
  std::vector<os::LogicalDrive> logicalDrives() const override {
    std::vector<os::LogicalDrive> drives;
    // Each root becomes a fixed drive with a trailing slash. The default single empty root gives
    // "/", the root file system.
    for (const std::string& root : roots) drives.push_back({root + "/", os::DriveType::kFixed});
    return drives;
  }
  std::optional<std::string> environmentVariable(const std::string& name) const override {
    // A name missing from the map is unset (nullopt). An entry with empty text comes back as an
    // empty string, which the EMPTY cases below show is refused like an unset one.
    auto it = variables.find(name);
    if (it == variables.end()) return std::nullopt;
    return it->second;
  }

  std::vector<std::string> roots = {""};
  std::map<std::string, std::string> variables;
};

// Sets PATH for one test and puts the old value back.
class PathVariable {
 public:
  // The old PATH is read before the new value is set, so the destructor can put it back for later
  // tests in the same process.
  explicit PathVariable(const std::string& value) : saved_(os::getEnvironmentVariable("PATH")) {
    os::setEnvironmentVariable("PATH", value);
  }
  ~PathVariable() { os::setEnvironmentVariable("PATH", saved_); }

 private:
  std::optional<std::string> saved_;
};

class PathHintTest : public testing::LaunchTest {
 protected:
  // A directory below the scratch directory, made with its parents.
  std::string directory(const std::string& relative) {
    fs::path path = scratch.path() / relative;
    fs::create_directories(path);
    return path.string();
  }
  std::string file(const std::string& relative) {
    fs::path path = scratch.path() / relative;
    fs::create_directories(path.parent_path());
    // A small shell script with all owner permissions stands in for an executable java.
    testing::ScratchDirectory::write(path.string(), "#!/bin/sh\n");
    fs::permissions(path, fs::perms::owner_all);
    return path.string();
  }
  // The Java homes of the versions test, in a "jvm" directory, with things that must not count.
  std::string versionedHomes() {
    // Eight directories are made. The wildcard test expects jdk-current, which has no version,
    // last, and expects jre-21 only through patterns that can match "jre".
    for (const char* name : {"jdk-8", "jdk-11.0.2", "jdk-17", "jdk-9", "jdk1.8.0_392", "jdk-17.0.1",
                             "jre-21", "jdk-current"})
      directory(std::string("jvm/") + name);
    // jdk-25 would sort first if it counted; the wildcard test expects it absent because it is a
    // regular file.
    file("jvm/jdk-25");  // a file, not a directory
    // jdk-21 is a symbolic link to the jre-21 directory. The wildcard test lists it, so a link to
    // a directory counts as a match.
    fs::create_directory_symlink(scratch.path() / "jvm" / "jre-21",
                                 scratch.path() / "jvm" / "jdk-21");
    return scratch.file("jvm");
  }
  // Keeps only the home of each candidate, in the order pathHintCandidates gives them.
  std::vector<std::string> homes(const std::string& hint, const std::string& exe = "bin/java") {
    std::vector<std::string> found;
    for (const PathHintCandidate& c : pathHintCandidates(hint, places(exe), sources))
      found.push_back(c.home);
    return found;
  }
  PathHintPlaces places(const std::string& exe = "bin/java") {
    // The launcher directory places relative hints. The single empty drive root makes a hint that
    // starts with a slash resolve on the root file system.
    return {settings().launcherDirectory(), {""}, exe};
  }
  bool logHas(const std::string& line) const {
    // The text must end a line, so a longer line that only starts with it does not count.
    return log().find(line + "\n") != std::string::npos;
  }

  PlaceSources sources;
};

// "*" matches any run, including an empty one. Matching is case-sensitive, and the text after the
// last star must end the name ("jdk-17-x" fails "*-17"). "abab" against "*ab" needs the star to
// take "ab", not stop at the first "ab".
TEST(PathHintWildcard, MatchesAnyRunOfCharacters) {
  struct Case {
    const char* name;
    const char* pattern;
    bool matches;
  } cases[] = {
      {"jdk-17", "jdk-*", true},
      {"jdk-", "jdk-*", true},
      {"jdk", "jdk-*", false},
      {"jdk-17", "*", true},
      {"jdk-17.0.2+8", "jdk-*+8", true},
      {"jdk-17", "*-17", true},
      {"jdk-17-x", "*-17", false},
      {"a-b-c", "*-*-*", true},
      {"abab", "*ab", true},
      {"java-17-openjdk-amd64", "java-*-openjdk-*", true},
      {"jre-17", "jdk-*", false},
      {"JDK-17", "jdk-*", false},
      {"jdk-17", "jdk-17", true},
      {"", "*", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.matches, matchesWildcard(c.name, c.pattern)) << c.name << " " << c.pattern;
}

TEST(PathHintVersions, NewestFirstThenByName) {
  struct Case {
    const char* name;
    const char* version;
  } versions[] = {
      {"jdk-11.0.2+9", "11.0.2"}, {"jdk1.8.0_392", "1.8.0"}, {"jdk-17.", "17"},
      {"zulu17", "17"},           {"current", ""},           {"25", "25"},
  };
  // The version runs from the first digit over digits and dots. A trailing dot is dropped
  // ("jdk-17." gives "17"), "_392" or "+9" ends it, and a name with no digit gives "".
  for (const Case& c : versions) EXPECT_EQ(c.version, versionInName(c.name)) << c.name;

  std::vector<std::string> names = {"jdk-8",        "jdk-11.0.2", "current",    "jdk-17", "jdk-9",
                                    "jdk1.8.0_392", "temurin-17", "jdk-17.0.1", "jdk-11"};
  // Versions compare numerically, component by component, newest first: 17.0.1, 17, 11.0.2, 11, 9,
  // 8, then 1.8.0, because its first component 1 is below 8. Equal versions fall back to the name
  // ("jdk-17" before "temurin-17"), and names without a version go last.
  sortNewestFirst(names);
  EXPECT_EQ((std::vector<std::string>{"jdk-17.0.1", "jdk-17", "temurin-17", "jdk-11.0.2", "jdk-11",
                                      "jdk-9", "jdk-8", "jdk1.8.0_392", "current"}),
            names);
}

TEST(PathHintVariables, ReplacesEveryPair) {
  PlaceSources sources;
  sources.variables = {{"BASE", "/opt/java"}, {"V", "17"}, {"EMPTY", ""}};
  struct Case {
    const char* hint;
    std::optional<std::string> expanded;
    const char* missing;
  } cases[] = {
      {"#BASE#/jdk-#V#", "/opt/java/jdk-17", ""},
      {"#BASE#", "/opt/java", ""},
      {"a#b", "a#b", ""},
      {"##", "##", ""},
      {"x##V#", "x#17", ""},
      {"#V##V#", "1717", ""},
      {"/x/#UNSET#/jdk", std::nullopt, "UNSET"},
      {"#EMPTY#/jdk", std::nullopt, "EMPTY"},
  };
  // A name between two # signs is replaced; a lone # stays. In "x##V#" the empty name between the
  // first two signs keeps one # and the scan resumes at the second, giving "x#17". An unset or
  // empty variable fails the whole hint and reports its name in `missing`.
  for (const Case& c : cases) {
    std::string missing;
    EXPECT_EQ(c.expanded, expandHintVariables(c.hint, sources, &missing)) << c.hint;
    EXPECT_EQ(c.missing, missing) << c.hint;
  }
}

TEST(PathHintHomes, ExecutableTailIsRemoved) {
  struct Case {
    const char* path;
    const char* exe;
    std::optional<std::string> home;
  } cases[] = {
      {"/usr/lib/jvm/java-17/bin/java", "bin/java", "/usr/lib/jvm/java-17"},
      {"/usr/lib/jvm/java-17/jre/bin/java", "jre/bin/java", "/usr/lib/jvm/java-17"},
      {"/bin/java", "bin/java", "/"},
      {"/usr/lib/jvm/java-17/mybin/java", "bin/java", std::nullopt},
      {"/opt/java", "bin/java", std::nullopt},
      {"bin/java", "bin/java", std::nullopt},
      {"/opt/x/bin/java", "", std::nullopt},
  };
  // The executable tail is removed only at a component boundary, so "mybin/java" does not end with
  // "bin/java". A path that is just the tail, or an empty tail, leaves no home.
  for (const Case& c : cases) EXPECT_EQ(c.home, homeOfExecutable(c.path, c.exe)) << c.path;
}

TEST_F(PathHintTest, WildcardGivesEveryMatchingDirectoryNewestFirst) {
  std::string jvm = versionedHomes();
  // jdk-21 (the link) leads, jdk-25 (a file) and jre-21 are absent, and jdk-current comes last.
  EXPECT_EQ((std::vector<std::string>{jvm + "/jdk-21", jvm + "/jdk-17.0.1", jvm + "/jdk-17",
                                      jvm + "/jdk-11.0.2", jvm + "/jdk-9", jvm + "/jdk-8",
                                      jvm + "/jdk1.8.0_392", jvm + "/jdk-current"}),
            homes(jvm + "/jdk*"));
  EXPECT_EQ((std::vector<std::string>{jvm + "/jdk-17.0.1", jvm + "/jdk-17"}),
            homes(jvm + "/*-17*"));
  EXPECT_TRUE(homes(jvm + "/none-*").empty());
  // A wildcard under a directory that does not exist gives no candidates rather than an error.
  EXPECT_TRUE(homes(scratch.file("missing") + "/jdk-*").empty());
  // Only the last component is a pattern.
  EXPECT_EQ(std::vector<std::string>{scratch.file("j*") + "/jdk-17"},
            homes(scratch.file("j*") + "/jdk-17"));
}

TEST_F(PathHintTest, WildcardCandidatesAreLoggedAndVerifiedInOrder) {
  std::string jvm = versionedHomes();
  JvmDescriptor descriptor = jvmOf({{"DESC", "Test JVM"},
                                    {"JVM_PROPERTIES", "a=b"},
                                    {"JVM_EXE", "bin/java"},
                                    {"PATH_HINT", jvm + "/jdk-1*"}});
  std::vector<std::string> checked;
  // The check rejects every home but jdk-11.0.2. "jdk-1*" matches jdk-17.0.1, jdk-17 and
  // jdk-11.0.2 but not jdk1.8.0_392, which lacks the dash.
  auto check = [&](JvmDescriptor& d, const std::string& home) -> std::optional<JvmMatch> {
    checked.push_back(home);
    if (home != jvm + "/jdk-11.0.2") return std::nullopt;
    return JvmMatch{home, false, &d.tags()};
  };
  std::optional<JvmMatch> match =
      descriptor.findByPathHints(check, settings().launcherDirectory(), sources);
  ASSERT_TRUE(match);
  EXPECT_FALSE(match->temporary);
  // The check runs in newest-first order and stops at the first match, so no home after jdk-11.0.2
  // is tried.
  EXPECT_EQ((std::vector<std::string>{jvm + "/jdk-17.0.1", jvm + "/jdk-17", jvm + "/jdk-11.0.2"}),
            checked);
  EXPECT_TRUE(logHas("Checking path hint " + jvm + "/jdk-17.0.1"));
  EXPECT_TRUE(logHas("Checking path hint " + jvm + "/jdk-11.0.2"));
}

TEST_F(PathHintTest, RootHintsMatchOnEveryDriveInTurn) {
  directory("c/java/jdk-11");
  directory("c/java/jdk-17");
  directory("d/java/jdk-21");
  directory("d/java/jre-25");
  PathHintPlaces twoDrives{"", {scratch.file("c"), scratch.file("d")}, "bin/java"};
  std::vector<std::string> found;
  // A hint that starts with a slash is tried under each drive root in the given order. The matches
  // of one drive are sorted newest first before the next drive starts, and jre-25 does not match
  // "jdk-*".
  for (const PathHintCandidate& c : pathHintCandidates("/java/jdk-*", twoDrives, sources)) {
    found.push_back(c.home);
    EXPECT_TRUE(c.logged);
    EXPECT_FALSE(c.temporary);
  }
  EXPECT_EQ((std::vector<std::string>{scratch.file("c") + "/java/jdk-17",
                                      scratch.file("c") + "/java/jdk-11",
                                      scratch.file("d") + "/java/jdk-21"}),
            found);
}

TEST_F(PathHintTest, RelativeWildcardMatchesAreTemporaryAndLogged) {
  std::string jvm = versionedHomes();
  // A relative wildcard is resolved beside the launcher directory. Its matches are temporary and
  // are logged.
  std::vector<PathHintCandidate> found = pathHintCandidates("jvm/jre-*", places(), sources);
  ASSERT_EQ(1u, found.size());
  EXPECT_EQ(jvm + "/jre-21", found[0].home);
  EXPECT_TRUE(found[0].temporary);
  EXPECT_TRUE(found[0].logged);

  // A plain relative hint stays as it was: beside the launcher, temporary, not logged.
  found = pathHintCandidates("jvm/jre-21", places(), sources);
  ASSERT_EQ(1u, found.size());
  EXPECT_EQ(jvm + "/jre-21", found[0].home);
  EXPECT_TRUE(found[0].temporary);
  EXPECT_FALSE(found[0].logged);
}

TEST_F(PathHintTest, VariablesAreExpandedBeforeTheHintIsPlaced) {
  std::string jvm = versionedHomes();
  sources.variables = {{"JVMS", jvm}, {"REL", "jvm"}, {"EMPTY", ""}};
  // Expansion happens before placing: "#REL#/jre-*" becomes the relative "jvm/jre-*" and then
  // resolves beside the launcher directory.
  EXPECT_EQ(std::vector<std::string>{jvm + "/jdk-9"}, homes("#JVMS#/jdk-9"));
  EXPECT_EQ((std::vector<std::string>{jvm + "/jdk-17.0.1", jvm + "/jdk-17", jvm + "/jdk-11.0.2"}),
            homes("#JVMS#/jdk-1*"));
  EXPECT_EQ(std::vector<std::string>{jvm + "/jre-21"}, homes("#REL#/jre-*"));
  // V8 is not set, so the hint is dropped and a log line names the variable. An empty variable is
  // dropped the same way.
  EXPECT_TRUE(homes("#JVMS#/jdk-#V8#").empty());
  EXPECT_TRUE(
      logHas("Skipping path hint #JVMS#/jdk-#V8#: the environment variable V8 is unset "
             "or empty"));
  EXPECT_TRUE(homes("#EMPTY#/jdk-8").empty());
}

TEST_F(PathHintTest, JavaOnPathIsFollowedToItsHome) {
  std::string java = file("jdk-17/bin/java");
  directory("path");
  // PATH holds a symbolic link to the script, not the script itself.
  fs::create_symlink(java, scratch.path() / "path" / "java");
  // The home is compared in canonical form: the link on PATH is followed to its target before the
  // executable tail is removed.
  std::string home = fs::canonical(scratch.path() / "jdk-17").string();
  {
    // The first PATH directory has no java, so the search must go on to the second.
    PathVariable path(scratch.file("empty") + ":" + scratch.file("path"));
    std::vector<PathHintCandidate> found = pathHintCandidates("<PATH>", places(), sources);
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(home, found[0].home);
    EXPECT_TRUE(found[0].logged);
    EXPECT_FALSE(found[0].temporary);

    // The resolved java ends with bin/java, not jre/bin/java, so no home can be cut from it, and
    // the reason is logged.
    EXPECT_TRUE(homes("<PATH>", "jre/bin/java").empty());
    EXPECT_TRUE(logHas("The java on PATH, " + home +
                       "/bin/java, does not end with jre/bin/java: "
                       "no candidate from path hint <PATH>"));
  }
  {
    PathVariable path(scratch.file("empty"));
    EXPECT_TRUE(homes("<PATH>").empty());
    EXPECT_TRUE(logHas("No java on PATH for path hint <PATH>"));
  }
  // Only the exact text is the PATH hint.
  EXPECT_EQ(std::vector<std::string>{scratch.file("<PATH>/")}, homes("<PATH>/"));
}

TEST_F(PathHintTest, JavaOnPathIsVerifiedLikeAnyCandidate) {
  file("jdk/bin/java");
  std::string home = fs::canonical(scratch.path() / "jdk").string();
  PathVariable path(scratch.file("jdk/bin"));
  JvmDescriptor descriptor =
      jvmOf({{"JVM_PROPERTIES", "a=b"}, {"JVM_EXE", "bin/java"}, {"PATH_HINT", "<PATH>"}});
  // This check accepts the first home it is given, so the match shows which home the PATH hint
  // produced.
  auto check = [&](JvmDescriptor& d, const std::string& h) -> std::optional<JvmMatch> {
    return JvmMatch{h, false, &d.tags()};
  };
  std::optional<JvmMatch> match =
      descriptor.findByPathHints(check, settings().launcherDirectory(), sources);
  ASSERT_TRUE(match);
  EXPECT_EQ(home, match->home);
  EXPECT_FALSE(match->temporary);
  EXPECT_TRUE(logHas("Checking path hint " + home));
}

}  // namespace
}  // namespace vd
