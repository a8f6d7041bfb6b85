#include "archive/tag_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vd {
namespace {

// Names as the tag file keeps them: a name may stand at several positions (a redefined tag
// leaves its old record behind), the index gives the live one.
struct NameList : TagNames {
  std::string_view nameAt(size_t position) const override { return list[position]; }
  std::vector<std::string> list;
};

class TagIndexTest : public ::testing::Test {
 protected:
  size_t add(const std::string& name) {
    names.list.push_back(name);
    return index.assign(name, names.list.size() - 1, names);
  }
  size_t find(const std::string& name) const { return index.find(name, names); }

  NameList names;
  TagIndex index;
};

TEST_F(TagIndexTest, FindsEveryLiveNameThroughGrowthErasureAndReuse) {
  const int count = 5000;
  for (int i = 0; i < count; ++i) EXPECT_EQ(TagIndex::kNone, add("TAG_" + std::to_string(i)));
  for (int i = 0; i < count; i += 2)
    EXPECT_EQ(static_cast<size_t>(i), index.erase("TAG_" + std::to_string(i), names));
  EXPECT_EQ(static_cast<size_t>(count / 2), index.size());
  // Erased slots are passed over by later probes and taken again by new names.
  for (int i = 0; i < count; ++i) {
    std::string name = "TAG_" + std::to_string(i);
    EXPECT_EQ(i % 2 == 0 ? TagIndex::kNone : static_cast<size_t>(i), find(name)) << name;
  }
  for (int i = 0; i < count; i += 2) add("TAG_" + std::to_string(i));
  EXPECT_EQ(static_cast<size_t>(count), index.size());
  EXPECT_EQ(static_cast<size_t>(count), find("TAG_0"));
  EXPECT_EQ(TagIndex::kNone, find("TAG_" + std::to_string(count)));
  EXPECT_EQ(TagIndex::kNone, index.erase("missing", names));
}

TEST_F(TagIndexTest, ARedefinedNameMovesAndReportsWhereItWas) {
  add("A");
  add("B");
  EXPECT_EQ(0u, add("A"));
  EXPECT_EQ(2u, find("A"));
  EXPECT_EQ(1u, find("B"));
  EXPECT_EQ(2u, index.size());
  index.clear();
  EXPECT_EQ(TagIndex::kNone, find("A"));
  EXPECT_EQ(0u, index.size());
}

// A batch does what the single calls would, in the order of the changes for each name, also
// when it is large enough to be made in the order of the slots.
TEST_F(TagIndexTest, ABatchMatchesTheSingleChanges) {
  for (int batch : {10, 20000}) {
    NameList batchNames;
    TagIndex batched;
    TagIndex single;
    std::vector<TagIndex::Change> changes;
    std::vector<size_t> expectedLost;
    for (int i = 0; i < batch; ++i) {
      // Names come back, and every fifth change of a name forgets it.
      batchNames.list.push_back("N" + std::to_string(i % (batch / 4 + 1)));
      bool erases = i % 5 == 4;
      changes.push_back({static_cast<uint32_t>(i), erases});
      size_t old = erases ? single.erase(batchNames.list.back(), batchNames)
                          : single.assign(batchNames.list.back(), i, batchNames);
      if (old != TagIndex::kNone) expectedLost.push_back(old);
    }
    std::vector<size_t> lost;
    batched.apply(changes, batchNames, lost);
    std::sort(lost.begin(), lost.end());
    std::sort(expectedLost.begin(), expectedLost.end());
    EXPECT_EQ(expectedLost, lost) << batch;
    EXPECT_EQ(single.size(), batched.size()) << batch;
    for (const std::string& name : batchNames.list)
      ASSERT_EQ(single.find(name, batchNames), batched.find(name, batchNames)) << name;
  }
}

}  // namespace
}  // namespace vd
