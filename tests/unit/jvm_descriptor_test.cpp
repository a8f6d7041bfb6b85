/*
 * Checks how a JVM descriptor reads its tags and how each of its search strategies turns hints
 * into candidate homes. FakeHintSources replaces the registry and the drive list: tests seed
 * values, subkeys and drives into it, then inspect `reads` and `listed` to count what the code
 * under test asked for. The fixture's recorder collects every home a strategy offers, in order,
 * and accepts only one named home, so each test can assert both the match and the order of
 * attempts. Lines logged during a search are checked through the fixture's log.
 */
#include "jvm/jvm_descriptor.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <tuple>

#include "jvm/drive_list.h"
#include "jvm/platform_hint.h"
#include "launch/token_expansion.h"
#include "launch_fixture.h"

namespace vd {
namespace {

using os::DriveType;
using os::RegistryRead;
using os::RegistryRoot;
using testing::errorOf;
using testing::jvmOf;
using Status = RegistryRead::Status;

// A registry of given values and a list of given drives; every read is recorded.
class FakeHintSources : public HintSources {
 public:
  using Key = std::tuple<RegistryRoot, std::string, std::string>;

  // Seeds a readable value; a later read must give the same root, key and name exactly, since
  // lookup is a std::map find on the whole tuple.
  void value(RegistryRoot root, const std::string& key, const std::string& name,
             const std::string& text) {
    values_[{root, key, name}] = RegistryRead{Status::kFound, 0, text};
  }
  // The key opens but has no such value.
  void missingValue(RegistryRoot root, const std::string& key, const std::string& name) {
    values_[{root, key, name}] = RegistryRead{Status::kValueNotRead, ENOENT, ""};
  }
  // Every call is appended to `reads` before the lookup, so tests can count attempts even for keys
  // that were never seeded; an unseeded triple reports kKeyNotOpened with ENOENT.
  RegistryRead readRegistryText(RegistryRoot root, const std::string& key,
                                const std::string& name) const override {
    reads.push_back({root, key, name});
    auto it = values_.find({root, key, name});
    if (it != values_.end()) return it->second;
    return RegistryRead{Status::kKeyNotOpened, ENOENT, ""};
  }
  std::vector<os::LogicalDrive> logicalDrives() const override { return drives; }
  std::vector<std::string> registrySubkeys(RegistryRoot root,
                                           const std::string& key) const override {
    // Each listing is recorded in `listed` with an empty value name; a key without seeded subkeys
    // lists as empty rather than failing.
    listed.push_back({root, key, ""});
    auto it = subkeys.find({root, key});
    return it == subkeys.end() ? std::vector<std::string>{} : it->second;
  }

  std::map<std::pair<RegistryRoot, std::string>, std::vector<std::string>> subkeys;
  mutable std::vector<Key> listed;
  // Defaults to one fixed and one remote drive, written with a forward slash after the colon;
  // tests needing other drives replace the whole list.
  std::vector<os::LogicalDrive> drives = {{"X:/", DriveType::kFixed},
                                                {"Y:/", DriveType::kRemote}};
  // Mutable because the overrides are const yet must record each call.
  mutable std::vector<Key> reads;

 private:
  std::map<Key, RegistryRead> values_;
};

class JvmDescriptorTest : public testing::LaunchTest {
 protected:
  // Records each candidate; the one named `matching` matches.
  CandidateCheck recorder(const std::optional<std::string>& matching = std::nullopt) {
    // With no `matching` given, comparing a home with an empty optional is always unequal, so the
    // default recorder rejects every candidate and only records it.
    return [this, matching](JvmDescriptor& jvm, const std::string& home) -> std::optional<JvmMatch> {
      checked.push_back(home);
      if (home != matching) return std::nullopt;
      // The match borrows the descriptor's tags by address, so it stays valid only while `jvm`
      // lives; the strategy, not this check, decides whether a match ends up temporary, as the
      // path hint test shows.
      return JvmMatch{home, false, &jvm.tags()};
    };
  }
  // Appending the newline requires the text to end a logged line, not merely appear inside one.
  bool logHas(const std::string& line) const { return log().find(line + "\n") != std::string::npos; }
  std::string launcherDirectory() { return settings().launcherDirectory(); }

  FakeHintSources sources;
  std::vector<std::string> checked;
};

TEST_F(JvmDescriptorTest, ResolvesJvmValues) {
  JvmDescriptor jvm = jvmOf({{"JVM_HOME", "/jre/"}, {"DESC", "A JVM"}, {"OTHER", "/x/"}});
  JvmDescriptor twice = jvmOf({{"JVM_HOME", "/jre//"}});
  // JVM_HOME loses one trailing slash when expanded: "/jre/" followed by "/bin" gives "/jre/bin",
  // and "/jre//" gives "/jre/"; other values such as "/x/" keep theirs, and an unknown token
  // expands to nothing.
  EXPECT_EQ("/jre/bin", expandTokens("@JVM_HOME@/bin", '@', jvm));
  EXPECT_EQ("/jre/", expandTokens("@JVM_HOME@", '@', twice));
  EXPECT_EQ("A JVM /x/ []", expandTokens("@DESC@ @OTHER@ [@UNKNOWN@]", '@', jvm));
}

TEST_F(JvmDescriptorTest, KeepsItsTagsAndName) {
  JvmDescriptor jvm = jvmOf({{"SEARCH_ALL", "1"}, {"PATH_HINT", "a"}, {"PATH_HINT", "b"}});
  EXPECT_TRUE(jvm.searchAll());
  // value() counts repeated tags from zero, so 1 is the second PATH_HINT and 2, past the end,
  // gives an empty string.
  EXPECT_EQ("b", jvm.value("PATH_HINT", 1));
  EXPECT_EQ("", jvm.value("PATH_HINT", 2));
  EXPECT_EQ("test.jvm", jvm.name());
  EXPECT_FALSE(jvmOf({}).searchAll());
}

TEST(PlatformHintTest, SplitsHiveKeyAndValue) {
  struct Case {
    const char* hint;
    PlatformHintParts parts;
  } cases[] = {
      {"\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Java\\JavaHome",
       {"HKEY_LOCAL_MACHINE", "SOFTWARE\\Vendor\\Java", "JavaHome", "SOFTWARE\\Vendor\\Java\\JavaHome"}},
      {"HKEY_CURRENT_USER\\Software\\X\\Home",
       {"HKEY_CURRENT_USER", "Software\\X", "Home", "Software\\X\\Home"}},
      {"\\HKEY_LOCAL_MACHINE\\Home", {"HKEY_LOCAL_MACHINE", "Home", "Home", "Home"}},
      {"\\HKEY_LOCAL_MACHINE", {"", "", "", ""}},
  };
  // A leading backslash is optional; the first component is the hive, the last the value name,
  // those between the key path, and the fallback key path is everything after the hive. With one
  // component after the hive it is both key and value name; with none, every part is empty.
  for (const Case& c : cases) {
    PlatformHintParts parts = splitPlatformHint(c.hint);
    EXPECT_EQ(c.parts.hive, parts.hive) << c.hint;
    EXPECT_EQ(c.parts.keyPath, parts.keyPath) << c.hint;
    EXPECT_EQ(c.parts.valueName, parts.valueName) << c.hint;
    EXPECT_EQ(c.parts.fallbackKeyPath, parts.fallbackKeyPath) << c.hint;
  }
}

TEST_F(JvmDescriptorTest, ReadsTheNamedRegistryValue) {
  sources.value(RegistryRoot::kLocalMachine, "SOFTWARE\\Vendor\\Java", "JavaHome", "/jre");
  EXPECT_EQ(std::vector<std::string>{"/jre"},
            resolvePlatformHint("\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Java\\JavaHome", sources));
  EXPECT_EQ(std::vector<std::string>{"/jre"},
            resolvePlatformHint("HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\Java\\JavaHome", sources));
  // An empty hint resolves to no homes.
  EXPECT_TRUE(resolvePlatformHint("", sources).empty());
}

TEST_F(JvmDescriptorTest, MapsEveryHive) {
  const std::pair<const char*, RegistryRoot> hives[] = {
      {"HKEY_LOCAL_MACHINE", RegistryRoot::kLocalMachine},
      {"HKEY_CURRENT_USER", RegistryRoot::kCurrentUser},
      {"HKEY_USERS", RegistryRoot::kUsers},
      {"HKEY_CLASSES_ROOT", RegistryRoot::kClassesRoot},
      {"HKEY_CURRENT_CONFIG", RegistryRoot::kCurrentConfig},
  };
  for (const auto& [name, root] : hives) {
    // Each hive's value is seeded with the hive's own name, so the returned text proves which root
    // was read.
    sources.value(root, "K", "V", name);
    EXPECT_EQ(std::vector<std::string>{name},
              resolvePlatformHint(std::string(name) + "\\K\\V", sources));
  }
}

TEST_F(JvmDescriptorTest, FallsBackToTheDefaultValueOfTheLastKey) {
  // When the key opens but lacks the named value, the default (empty-named) value of the fallback
  // key, which ends in the last component, is read instead; for "\\HKEY_LOCAL_MACHINE\\Home" the
  // key and fallback key are both "Home".
  sources.missingValue(RegistryRoot::kCurrentUser, "Software\\X", "Home");
  sources.value(RegistryRoot::kCurrentUser, "Software\\X\\Home", "", "/jre");
  EXPECT_EQ(std::vector<std::string>{"/jre"},
            resolvePlatformHint("\\HKEY_CURRENT_USER\\Software\\X\\Home", sources));

  sources.missingValue(RegistryRoot::kLocalMachine, "Home", "Home");
  sources.value(RegistryRoot::kLocalMachine, "Home", "", "/other");
  EXPECT_EQ(std::vector<std::string>{"/other"},
            resolvePlatformHint("\\HKEY_LOCAL_MACHINE\\Home", sources));
}

TEST_F(JvmDescriptorTest, UnreadableHintWarnsAndGivesNothing) {
  std::string warning = "WARNING: Invalid platform hint: " + std::string(std::strerror(ENOENT));
  // A key that does not open logs the warning with strerror of the error number and gives up after
  // that single read.
  EXPECT_TRUE(resolvePlatformHint("\\HKEY_LOCAL_MACHINE\\Nope\\Value", sources).empty());
  EXPECT_TRUE(logHas(warning));
  EXPECT_EQ(1u, sources.reads.size());  // a key that does not open is not tried again

  // A missing value costs two reads, the named value and then the fallback default, taking the
  // total from 1 to 3; the fallback key is unseeded, so nothing comes back.
  sources.missingValue(RegistryRoot::kLocalMachine, "Key", "Value");
  EXPECT_TRUE(resolvePlatformHint("\\HKEY_LOCAL_MACHINE\\Key\\Value", sources).empty());
  EXPECT_EQ(3u, sources.reads.size());
}

TEST_F(JvmDescriptorTest, EmptyRegistryValueGivesNothingWithoutWarning) {
  sources.value(RegistryRoot::kLocalMachine, "Key", "Value", "");
  EXPECT_TRUE(resolvePlatformHint("\\HKEY_LOCAL_MACHINE\\Key\\Value", sources).empty());
  // A value that reads but is empty is not a failure, so no warning is logged.
  EXPECT_EQ(std::string::npos, log().find("WARNING"));
}

TEST_F(JvmDescriptorTest, UnknownHiveIsAnError) {
  // A hint holding only a hive splits into all-empty parts, so the reported hive is empty.
  EXPECT_EQ("Invalid hive () specified in platform hint (\\HKEY_LOCAL_MACHINE).",
            errorOf([&] { resolvePlatformHint("\\HKEY_LOCAL_MACHINE", sources); }));
  // Hive names are matched case-sensitively.
  EXPECT_EQ("Invalid hive (hkey_local_machine) specified in platform hint "
            "(hkey_local_machine\\K\\V).",
            errorOf([&] { resolvePlatformHint("hkey_local_machine\\K\\V", sources); }));
}

TEST_F(JvmDescriptorTest, PlatformHintsAreCheckedInOrder) {
  sources.value(RegistryRoot::kLocalMachine, "A", "Home", "/a");
  sources.value(RegistryRoot::kLocalMachine, "B", "Home", "/b");
  JvmDescriptor jvm = jvmOf({{"DESC", "Test JVM"},
                             {"JVM_PROPERTIES", "java.version=1.4..."},
                             {"PLATFORM_HINT", ""},
                             {"PLATFORM_HINT", "\\HKEY_LOCAL_MACHINE\\Missing\\Home"},
                             {"PLATFORM_HINT", "\\HKEY_LOCAL_MACHINE\\A\\Home"},
                             {"PLATFORM_HINT", "\\HKEY_LOCAL_MACHINE\\B\\Home"},
                             {"PLATFORM_HINT", "\\HKEY_LOCAL_MACHINE\\C\\Home"}});
  // The empty hint is skipped without a read, Missing is read once and fails, A resolves but is
  // rejected, and B matches, so C is never read; a home from a platform hint is not temporary.
  std::optional<JvmMatch> match = jvm.findByPlatformHints(recorder("/b"), sources);
  ASSERT_TRUE(match);
  EXPECT_EQ("/b", match->home);
  EXPECT_FALSE(match->temporary);
  EXPECT_EQ((std::vector<std::string>{"/a", "/b"}), checked);
  EXPECT_EQ(3u, sources.reads.size());  // C is not read
  EXPECT_TRUE(logHas("Searching for Test JVM using platform hints"));
  EXPECT_TRUE(logHas("Checking JVM at /a which was resolved from platform hint "
                     "\\HKEY_LOCAL_MACHINE\\A\\Home"));
}

TEST_F(JvmDescriptorTest, StarKeyComponentStandsForEverySubkeyNewestFirst) {
  const RegistryRoot lm = RegistryRoot::kLocalMachine;
  // Subkeys come out newest version first, 17, 11.0.2, 9, 1.8, with the unversioned "current"
  // last; jdk-17 likewise precedes jdk-11, while MSI and ZIP keep their listed order.
  sources.subkeys[{lm, "SOFTWARE\\JavaSoft\\JDK"}] = {"11.0.2", "1.8", "17", "9", "current"};
  sources.subkeys[{lm, "SOFTWARE\\Vendor\\JDK"}] = {"jdk-11", "jdk-17"};
  sources.subkeys[{lm, "SOFTWARE\\Vendor\\JDK\\jdk-17\\hotspot"}] = {"MSI", "ZIP"};
  // The hive root itself is listed under an empty key path.
  sources.subkeys[{lm, ""}] = {"A"};
  struct Case {
    const char* hint;
    std::vector<std::string> references;
  } cases[] = {
      {"\\HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\JDK\\*\\JavaHome",
       {"\\HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\JDK\\17\\JavaHome",
        "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\JDK\\11.0.2\\JavaHome",
        "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\JDK\\9\\JavaHome",
        "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\JDK\\1.8\\JavaHome",
        "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\JavaSoft\\JDK\\current\\JavaHome"}},
      // Stars at two levels; the last component may be one too.
      {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\JDK\\*\\hotspot\\*\\Path",
       {"HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\JDK\\jdk-17\\hotspot\\MSI\\Path",
        "HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\JDK\\jdk-17\\hotspot\\ZIP\\Path"}},
      {"\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\JDK\\*",
       {"\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\JDK\\jdk-17",
        "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Vendor\\JDK\\jdk-11"}},
      {"\\HKEY_LOCAL_MACHINE\\*\\Home", {"\\HKEY_LOCAL_MACHINE\\A\\Home"}},
      {"\\HKEY_LOCAL_MACHINE\\Missing\\*\\Home", {}},
      // Only a whole component is a wildcard.
      {"\\HKEY_LOCAL_MACHINE\\SOFTWARE\\JDK*\\Home", {"\\HKEY_LOCAL_MACHINE\\SOFTWARE\\JDK*\\Home"}},
  };
  // Expansion keeps the leading backslash as written, drops the jdk-11 branch whose hotspot key
  // lists no subkeys, yields nothing when the starred key is missing, and returns a hint without a
  // whole-component star unchanged.
  for (const Case& c : cases) EXPECT_EQ(c.references, expandPlatformHint(c.hint, sources)) << c.hint;
}

TEST_F(JvmDescriptorTest, StarHintsResolveEachSubkeyAsAPlainHint) {
  const RegistryRoot lm = RegistryRoot::kLocalMachine;
  // Listed as 11, 21, 17 but tried as 21, 17, 11: 21 is rejected, 17 lacks its named value and
  // falls back to the default of J\17\Home, which matches, so 11 is never checked.
  sources.subkeys[{lm, "J"}] = {"11", "21", "17"};
  sources.value(lm, "J\\21", "Home", "/j21");
  sources.missingValue(lm, "J\\17", "Home");
  sources.value(lm, "J\\17\\Home", "", "/j17");
  sources.value(lm, "J\\11", "Home", "/j11");
  JvmDescriptor jvm = jvmOf({{"DESC", "Test JVM"},
                             {"JVM_PROPERTIES", "a=b"},
                             {"PLATFORM_HINT", "\\HKEY_LOCAL_MACHINE\\J\\*\\Home"}});
  std::optional<JvmMatch> match = jvm.findByPlatformHints(recorder("/j17"), sources);
  ASSERT_TRUE(match);
  EXPECT_EQ((std::vector<std::string>{"/j21", "/j17"}), checked);
  EXPECT_TRUE(logHas("Checking JVM at /j17 which was resolved from platform hint "
                     "\\HKEY_LOCAL_MACHINE\\J\\17\\Home"));
  // The unknown hive is still an error, raised before any key is listed.
  EXPECT_EQ("Invalid hive (HKLM) specified in platform hint (HKLM\\J\\*\\Home).",
            errorOf([&] { expandPlatformHint("HKLM\\J\\*\\Home", sources); }));
  // The single listing comes from findByPlatformHints above; the failing expansion added none.
  EXPECT_EQ(1u, sources.listed.size());
}

TEST_F(JvmDescriptorTest, StrategiesNeedRequiredProperties) {
  JvmDescriptor jvm = jvmOf({{"JVM_HOME", "/jre"}, {"PATH_HINT", "jre"}});
  // Without JVM_PROPERTIES no strategy offers a candidate, and the warning names the descriptor
  // file.
  EXPECT_FALSE(jvm.findByPlatformHints(recorder(), sources));
  EXPECT_FALSE(jvm.findByPathHints(recorder(), launcherDirectory(), sources));
  EXPECT_FALSE(jvm.findByPlatformJvmPaths(recorder()));
  EXPECT_FALSE(jvm.verifyDeclaredHome(recorder()));
  EXPECT_TRUE(checked.empty());
  EXPECT_TRUE(logHas("WARNING: Unable to verify test.jvm because the JVM_PROPERTIES tag was not "
                     "specified."));
}

TEST_F(JvmDescriptorTest, AbsolutePathHintIsTriedOnEveryDrive) {
  JvmDescriptor jvm = jvmOf({{"DESC", "Test JVM"}, {"JVM_PROPERTIES", "a=b"}, {"PATH_HINT", "/jre"}});
  EXPECT_FALSE(jvm.findByPathHints(recorder(), launcherDirectory(), sources));
  // An absolute hint is joined to each drive from driveList, whose entries lose their trailing
  // separator, so "X:/" and "/jre" make "X:/jre"; each attempt is logged.
  EXPECT_EQ((std::vector<std::string>{"X:/jre", "Y:/jre"}), checked);
  EXPECT_TRUE(logHas("Searching for Test JVM using path hints"));
  EXPECT_TRUE(logHas("Checking path hint X:/jre"));
  EXPECT_TRUE(logHas("Checking path hint Y:/jre"));
}

TEST_F(JvmDescriptorTest, RelativePathHintIsBesideTheLauncherAndTemporary) {
  JvmDescriptor jvm = jvmOf({{"JVM_PROPERTIES", "a=b"}, {"PATH_HINT", ""}, {"PATH_HINT", "jre"}});
  std::string directory = scratch.path().string() + "/";
  // An empty hint is the launcher directory itself and "jre" lies beside it; a match there is
  // marked temporary, and relative hints are not logged as "Checking path hint".
  std::optional<JvmMatch> match = jvm.findByPathHints(recorder(directory + "jre"), launcherDirectory(), sources);
  ASSERT_TRUE(match);
  EXPECT_TRUE(match->temporary);
  EXPECT_EQ((std::vector<std::string>{directory, directory + "jre"}), checked);
  EXPECT_FALSE(logHas("Checking path hint " + directory + "jre"));

  // A launcher file named without a directory leaves the launcher directory empty, so the relative
  // hints are offered bare.
  settings().origLauncherFile = "setup";
  checked.clear();
  jvm.findByPathHints(recorder(), launcherDirectory(), sources);
  EXPECT_EQ((std::vector<std::string>{"", "jre"}), checked);
}

TEST_F(JvmDescriptorTest, DriveListKeepsFixedAndRemoteDrives) {
  sources.drives = {{"A:\\", DriveType::kOther},
                    {"C:\\", DriveType::kFixed},
                    {"D:\\", DriveType::kRemote},
                    {"E:\\", DriveType::kOther}};
  // Drives other than fixed and remote are dropped, and the trailing separator is removed: "C:\\"
  // becomes "C:".
  EXPECT_EQ((std::vector<std::string>{"C:", "D:"}), driveList(sources));
  sources.drives.clear();
  EXPECT_EQ("No drives found on this system.", errorOf([&] { driveList(sources); }));
  // Even without path hints the strategy needs the drives.
  JvmDescriptor jvm = jvmOf({{"JVM_PROPERTIES", "a=b"}});
  // The drive error escapes the strategy rather than turning into an empty result.
  EXPECT_EQ("No drives found on this system.", errorOf([&] { jvm.findByPathHints(recorder(), launcherDirectory(), sources); }));
}

TEST_F(JvmDescriptorTest, TheRootFileSystemIsTheOnlyDriveHere) {
  // Without hint sources, driveList gives one empty prefix, so a joined absolute hint stays as
  // written.
  EXPECT_EQ(std::vector<std::string>{""}, driveList());
}

TEST_F(JvmDescriptorTest, PlatformJvmPathsAndDeclaredHome) {
  JvmDescriptor jvm = jvmOf({{"DESC", "Test JVM"}, {"JVM_PROPERTIES", "a=b"}, {"JVM_HOME", "/jre"}});
  // No platform JVM path yields a match here, though the search is still logged;
  // verifyDeclaredHome offers JVM_HOME as written.
  EXPECT_FALSE(jvm.findByPlatformJvmPaths(recorder()));
  EXPECT_TRUE(logHas("Searching for Test JVM using platform specific JVM Path hints"));
  EXPECT_TRUE(jvm.verifyDeclaredHome(recorder("/jre")));
  EXPECT_EQ(std::vector<std::string>{"/jre"}, checked);
}

}  // namespace
}  // namespace vd
