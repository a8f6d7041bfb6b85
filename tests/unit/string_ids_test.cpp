// The names the code uses for the numbered texts (core/string_ids.h, generated from the name
// column of src/ui/strings.txt) against the table the launcher carries.
#include "core/string_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/text.h"
#include "os/text.h"

namespace vd {
namespace {

// Names whose texts are easily mistaken for one another, and the untranslated ones.
TEST(StringIdsTest, NamesReadTheirTexts) {
  struct Case {
    StringId id;
    const char* text;
  };
  const Case cases[] = {
      {kStrWindowClassName, "LauncherMain"},
      {kStrProductName, "Vandrel Wizard"},
      {kStrSearchingJvm, "Searching for Java(tm) Virtual Machine..."},
      {kStrSearchingFor, "Searching for %1!s!"},
      {kStrInvalidJvm, "The JVM is not valid."},
      {kStrInvalidJvmFileId, "Invalid JVM file id."},
      {kStrInputFileNameMissing, "An input file name must follow the '-in' command line option."},
      {kStrCannotOpenInputFile,
       "Unable to open input file specified on the command line after the -in option."},
      {kStrCouldNotLoadInputFile, "Could not load the input file."},
      {kStrFileIndexFailed, "Unable to load the launcher file index. "},
      {kStrNoProgressBar, "The progress bar has not been created yet"},
      {kStrChooseJvmDestination, "Choose the JVM Destination Directory"},
      {kStrErrorWritingFile, "Error writing file = "},
  };
  for (const Case& c : cases) EXPECT_EQ(resourceText(c.id), c.text) << "id " << c.id;
}

// One name per line of the table, in its order; the compiler refuses a name given twice, the
// generator a number given twice.
TEST(StringIdsTest, EveryIdOfTheTableHasOneName) {
  std::vector<unsigned> table;
  for (int i = 0; i < os::kStringTableSize; ++i) table.push_back(os::kStringTable[i].id);
  std::vector<unsigned> named(std::begin(kStringIds), std::end(kStringIds));
  EXPECT_EQ(named, table);
  std::sort(named.begin(), named.end());
  EXPECT_EQ(std::adjacent_find(named.begin(), named.end()), named.end());
}

}  // namespace
}  // namespace vd
