// Saving drops the records marked removed and sorts the kept ones by name when asked.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "store/store_file.h"
#include "tests/store/store_fixture.h"

namespace {

struct RemovalCase {
  const char* label;
  std::vector<const char*> names;
  std::vector<int> removed;
  bool sort;
  std::vector<int> expect;  // original positions of the kept records, in their new order
};

const RemovalCase kRemovalCases[] = {
    {"none", {"A", "B", "C", "D", "E"}, {}, false, {0, 1, 2, 3, 4}},
    {"middle", {"A", "B", "C", "D", "E"}, {2}, false, {0, 1, 3, 4}},
    {"first", {"A", "B", "C", "D", "E"}, {0}, false, {1, 2, 3, 4}},
    {"adjacent", {"A", "B", "C", "D", "E"}, {1, 2}, false, {0, 3, 4}},
    {"scattered", {"A", "B", "C", "D", "E"}, {0, 2, 4}, false, {1, 3}},
    {"last among them", {"A", "B", "C", "D", "E"}, {1, 4}, false, {0, 2, 3}},
    {"all", {"A", "B", "C", "D", "E"}, {0, 1, 2, 3, 4}, false, {}},
    {"unsorted without fSort", {"E", "C", "A", "D", "B"}, {1}, false, {0, 2, 3, 4}},
    {"sorted none", {"E", "C", "A", "D", "B"}, {}, true, {2, 4, 1, 3, 0}},
    {"sorted middle", {"E", "C", "A", "D", "B"}, {2}, true, {4, 1, 3, 0}},
    {"sorted adjacent", {"E", "C", "A", "D", "B"}, {1, 2}, true, {4, 3, 0}},
    {"sorted scattered with last", {"E", "C", "A", "D", "B"}, {0, 4}, true, {2, 1, 3}},
    {"sorted all", {"E", "C", "A", "D", "B"}, {0, 1, 2, 3, 4}, true, {}},
    // The exchange sort does not keep the order of equal names.
    {"equal names B B A", {"B", "B", "A"}, {}, true, {2, 1, 0}},
    {"equal names B B B A", {"B", "B", "B", "A"}, {}, true, {3, 1, 2, 0}},
    {"equal names B A B", {"B", "A", "B"}, {}, true, {1, 0, 2}},
    {"equal names A B A", {"A", "B", "A"}, {}, true, {0, 2, 1}},
    {"equal names after a removal", {"B", "B", "A", "B"}, {0}, true, {2, 1, 3}},
    {"bytes order upper case first", {"b", "B", "a", "A"}, {}, true, {3, 1, 2, 0}},
};

class SaveItemsTest : public StoreFileTest, public ::testing::WithParamInterface<RemovalCase> {};

// The tag in szCommand tells records with equal names apart.
std::string TagOf(int original) {
  return "tag" + std::to_string(original);
}

TEST_P(SaveItemsTest, KeepsExactlyTheUnmarkedRecords) {
  const RemovalCase& c = GetParam();
  StoreImage image;
  image.AddMenu("Tools");
  for (std::size_t k = 0; k < c.names.size(); ++k)
    image.AddItem(MakeItem(c.names[k], TagOf(int(k)).c_str(), 0, int(k) + 1));
  image.settings.fSort = c.sort ? 1 : 0;
  WriteStore(image.Bytes());
  LoadStore();
  for (int k : c.removed) ItemTable[k]->bInUse = 0;

  SaveStore();

  const int n = int(c.expect.size());
  EXPECT_EQ(Settings.nItems, n);
  ASSERT_EQ(RecordsHeld(), n);
  for (int k = 0; k < n; ++k) {
    const int from = c.expect[std::size_t(k)];
    EXPECT_STREQ(ItemTable[k]->szCommand, TagOf(from).c_str()) << "record " << k;
    EXPECT_STREQ(ItemTable[k]->szName, c.names[std::size_t(from)]) << "record " << k;
    EXPECT_EQ(ItemTable[k]->bSeq, from + 1) << "record " << k;
    EXPECT_EQ(ItemTable[k]->bInUse, 1) << "record " << k;
  }

  // What the next load reads is what memory held.
  std::vector<unsigned char> file = StoreBytes();
  EXPECT_EQ(WordAt(file, 2726), n) << "nItems in the file";
  ResetStoreTables();
  LoadStore();
  ASSERT_EQ(ItemCount, n);
  for (int k = 0; k < n; ++k)
    EXPECT_STREQ(ItemTable[k]->szCommand, TagOf(c.expect[std::size_t(k)]).c_str()) << k;
}

INSTANTIATE_TEST_SUITE_P(Removals, SaveItemsTest, ::testing::ValuesIn(kRemovalCases),
                         [](const auto& info) {
                           std::string name;
                           for (const char* p = info.param.label; *p; ++p)
                             name += (*p == ' ') ? '_' : *p;
                           return name + "_" + std::to_string(info.index);
                         });

using SaveFileTest = StoreFileTest;

// The file is rewritten in place: fewer records leave the old bytes behind the last one.
TEST_F(SaveFileTest, WritesExactlyTheKeptRecordsAndNothingBehindThem) {
  StoreImage image;
  image.AddMenu("Tools");
  for (int k = 0; k < 5; ++k) image.AddItem(MakeItem(("I" + std::to_string(k)).c_str(), "c", 0));
  std::vector<unsigned char> before = image.Bytes();
  before.insert(before.end(), 9, 0xEE);  // junk behind the records
  WriteStore(before);
  LoadStore();
  ItemTable[1]->bInUse = 0;
  ItemTable[3]->bInUse = 0;

  SaveStore();

  std::vector<unsigned char> after = StoreBytes();
  ASSERT_EQ(after.size(), 3124u + 3 * 344);
  EXPECT_EQ(WordAt(after, 2726), 3);
  const char* kept[] = {"I0", "I2", "I4"};
  for (int k = 0; k < 3; ++k)
    EXPECT_STREQ(reinterpret_cast<const char*>(after.data() + 3124 + 344 * k), kept[k]);
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + 1800, before.begin()));
}

TEST_F(SaveFileTest, GrowsTheFileForAddedRecords) {
  LoadStore();  // creates a file of defaults
  for (int k = 0; k < 3; ++k) ItemTable[k] = std::make_unique<ITEMREC>(MakeItem("n", "c", 0));

  SaveStore();

  EXPECT_EQ(StoreBytes().size(), 3124u + 3 * 344);
}

// A store removed since it was loaded is written again rather than the change lost.
TEST_F(SaveFileTest, MakesAStoreThatWentMissing) {
  LoadStore();
  ASSERT_EQ(std::remove(StorePath().c_str()), 0);
  Settings.fOnTop = 1;

  SaveStore();

  EXPECT_EQ(WordAt(StoreBytes(), 2716), 1);
  EXPECT_EQ(StoreBytes().size(), 3124u);
}

}  // namespace
