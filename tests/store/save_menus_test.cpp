// Saving moves the menu slots in use to the front and frees every slot behind them.
#include <string>
#include <vector>

#include "store/store_file.h"
#include "tests/store/store_fixture.h"

namespace {

// The slots are listed in ascending order, which is the order the menus must keep after the save.
struct CompactionCase {
  const char* label;
  std::vector<int> inUse;  // slots in use before the save; the others are free with no name
};

const CompactionCase kCompactionCases[] = {
    {"first_of_three_removed", {1, 2}},
    {"middle_of_three_removed", {0, 2}},
    {"last_of_three_removed", {0, 1}},
    {"nothing_removed", {0, 1, 2}},
    {"scattered_over_the_table", {3, 7, 19}},
    {"all_twenty", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
    {"none", {}},
};

class SaveMenusTest : public StoreFileTest, public ::testing::WithParamInterface<CompactionCase> {};

std::string NameOf(int slot) {
  return "Menu " + std::to_string(slot);
}

TEST_P(SaveMenusTest, SlotsInUseMoveToTheFrontInTheirOrder) {
  const CompactionCase& c = GetParam();
  LoadStore();
  // Every slot, free ones too, gets values derived from its position, so a save that carried them
  // along with a menu would show.
  for (int s = 0; s < MenuSlots; ++s) {
    MenuTable[s].xLeft = std::int16_t(1000 + s);
    MenuTable[s].xRight = std::int16_t(2000 + s);
    MenuTable[s].bPad = BYTE(s);
  }
  // The menu's own values differ from its slot number, so renumbering would show too: slot 7 gets
  // bIndex 47 and hMenu 507.
  for (int s : c.inUse) {
    std::snprintf(MenuTable[s].szName, MenuNameSize, "%s", NameOf(s).c_str());
    MenuTable[s].bIndex = BYTE(40 + s);
    MenuTable[s].bInUse = 1;
    MenuTable[s].hMenu = WORD(500 + s);
  }

  SaveStore();

  const int kept = int(c.inUse.size());
  // With {3, 7, 19}, slot 1 must now hold "Menu 7", 47 and 507.
  for (int s = 0; s < kept; ++s) {
    const int from = c.inUse[std::size_t(s)];
    EXPECT_STREQ(MenuTable[s].szName, NameOf(from).c_str()) << "slot " << s;
    EXPECT_EQ(MenuTable[s].bIndex, 40 + from) << "slot " << s;
    EXPECT_EQ(MenuTable[s].bInUse, 1) << "slot " << s;
    EXPECT_EQ(MenuTable[s].hMenu, 500 + from) << "slot " << s;
  }
  // With no menu in use, kept is 0 and this covers the whole table.
  for (int s = kept; s < MenuSlots; ++s) {
    EXPECT_EQ(MenuTable[s].bInUse, 0) << "slot " << s;
    EXPECT_STREQ(MenuTable[s].szName, "") << "slot " << s;
  }
  // The title extents and the pad byte stay with the position, not with the menu.
  for (int s = 0; s < MenuSlots; ++s) {
    EXPECT_EQ(MenuTable[s].xLeft, 1000 + s) << "slot " << s;
    EXPECT_EQ(MenuTable[s].xRight, 2000 + s) << "slot " << s;
    EXPECT_EQ(MenuTable[s].bPad, s) << "slot " << s;
  }
  std::vector<unsigned char> file = StoreBytes();
  // The size is asserted first because std::equal would otherwise read past the end of a shorter
  // file. Matching bytes show that the table in memory was compacted just as the file was.
  ASSERT_GE(file.size(), 1800u);
  EXPECT_TRUE(std::equal(file.begin(), file.begin() + 1800,
                         reinterpret_cast<const unsigned char*>(MenuTable)));
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Compaction, SaveMenusTest, ::testing::ValuesIn(kCompactionCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
