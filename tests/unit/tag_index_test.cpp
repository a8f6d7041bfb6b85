#include "archive/tag_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vd {
namespace {

// Entries as the tag file keeps them: a name may stand at several positions (a redefined tag
// leaves its old entry behind), the index gives the live one.
class TagIndexTest : public ::testing::Test {
 protected:
  size_t add(const std::string& name) {
    entries.push_back({name, {}});
    return index.assign(name, entries.size() - 1, entries);
  }
  size_t find(const std::string& name) const { return index.find(name, entries); }

  std::vector<TagEntry> entries;
  TagIndex index;
};

TEST_F(TagIndexTest, FindsEveryLiveNameThroughGrowthErasureAndReuse) {
  const int count = 5000;
  for (int i = 0; i < count; ++i) EXPECT_EQ(TagIndex::kNone, add("TAG_" + std::to_string(i)));
  for (int i = 0; i < count; i += 2)
    EXPECT_EQ(static_cast<size_t>(i), index.erase("TAG_" + std::to_string(i), entries));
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
  EXPECT_EQ(TagIndex::kNone, index.erase("missing", entries));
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

}  // namespace
}  // namespace vd
