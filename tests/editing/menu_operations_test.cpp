// Adding, renaming and removing menus: the limit and its message, the slot a new menu takes,
// titles found by their first slot, and the items of a removed menu.
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/window/core.h"
#include "shell/menu_bar.h"
#include "store/editing_operations.h"
#include "store/scratch_buffers.h"
#include "store/tables.h"
#include "tests/editing/editing_fixture.h"

namespace {

using Bar = std::vector<std::string>;
using MenuOperationTest = EditingTest;

StoreImage NumberedMenus(int count) {
  StoreImage image;
  for (int s = 0; s < count; ++s) {
    std::string title = "M" + std::to_string(s);
    image.AddMenu(s, title.c_str());
    image.AddItem(("i" + std::to_string(s)).c_str(), "PROG.EXE", s);
  }
  return image;
}

struct AddMenuCase {
  const char* name;
  int menusBefore;
};

// Nine menus is the limit; a converted store may bring more, and is refused as well.
const AddMenuCase AddMenuCases[] = {
    {"NoMenu", 0}, {"OneMenu", 1}, {"EightMenus", 8}, {"NineMenus", 9}, {"TwelveConverted", 12},
};

class AddMenuTable : public MenuOperationTest, public testing::WithParamInterface<AddMenuCase> {};

TEST_P(AddMenuTable, NewMenuTakesTheNextSlotUpToNine) {
  const int before = GetParam().menusBefore;
  Start(NumberedMenus(before));
  const std::vector<unsigned char> fileBefore = StoreBytes();
  const Bar barBefore = OnBar();
  std::strcpy(EditMenuName, "New");

  int result = AddMenu();

  if (before < 9) {
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(Messages().empty());
    EXPECT_STREQ(MenuTable[before].szName, "New");
    EXPECT_EQ(MenuTable[before].bIndex, before);
    Bar expected = barBefore;
    expected.push_back("New[]");
    EXPECT_EQ(OnBar(), expected);
  } else {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(user_.unscriptedBoxes.size(), 1u);
    user_.unscriptedBoxes.clear();
    EXPECT_EQ(Messages(), std::vector<std::string>{"Maximum Menues Exeeded."});
    EXPECT_EQ(user_.messageBoxes[0].style, MB_ICONHAND);
    EXPECT_EQ(StoreBytes(), fileBefore);
    EXPECT_EQ(OnBar(), barBefore);
  }
  ExpectAgreement();
}

INSTANTIATE_TEST_SUITE_P(Cases, AddMenuTable, testing::ValuesIn(AddMenuCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuOperationTest, AMenuCanBeAddedAgainAfterOneIsRemoved) {
  Start(NumberedMenus(9));
  std::strcpy(EditMenuName, "New");
  user_.AnswerNextMessageBox(IDOK);
  ASSERT_EQ(AddMenu(), 0);

  std::strcpy(EditMenuName, "M4");
  RemoveMenu();
  std::strcpy(EditMenuName, "New");
  EXPECT_EQ(AddMenu(), 1);

  EXPECT_EQ(MenuCount, 9);
  EXPECT_STREQ(MenuTable[8].szName, "New");
  EXPECT_EQ(MenuTable[8].bIndex, 8);
  ExpectAgreement();
}

// After a build that stopped early the bar holds fewer popups than there are menus; the new
// menu must not take the slot of a live one.
TEST_F(MenuOperationTest, NewMenuTakesTheFirstFreeSlotAfterAShortBuild) {
  Start(MenusWithItems({{"A", {"a1"}}, {"B", {"b1"}}, {"C", {"c1"}}}));
  DestroyMenuBar(MenuCount);
  MenuTable[1].bInUse = MenuTable[2].bInUse = 0;
  BuildMenuBar();
  MenuTable[1].bInUse = MenuTable[2].bInUse = 1;
  ASSERT_EQ(MenuCount, 1);

  std::strcpy(EditMenuName, "New");
  EXPECT_EQ(AddMenu(), 1);

  EXPECT_EQ(OnBar(), (Bar{"A[a1]", "B[b1]", "C[c1]", "New[]"}));
  EXPECT_EQ(MenuTable[3].bIndex, 3);
  ExpectAgreement();
}

TEST_F(MenuOperationTest, TheLimitCountsTheMenusInUseNotThoseOnTheBar) {
  Start(NumberedMenus(9));
  DestroyMenuBar(MenuCount);
  for (int s = 4; s < 9; ++s) MenuTable[s].bInUse = 0;
  BuildMenuBar();
  for (int s = 4; s < 9; ++s) MenuTable[s].bInUse = 1;
  ASSERT_EQ(MenuCount, 4);

  std::strcpy(EditMenuName, "New");
  user_.AnswerNextMessageBox(IDOK);
  EXPECT_EQ(AddMenu(), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Maximum Menues Exeeded."});
  for (int s = 0; s < 9; ++s) EXPECT_EQ(MenuTable[s].szName, "M" + std::to_string(s));
}

TEST_F(MenuOperationTest, RemovingTheSecondOfThreeMovesTheThirdDown) {
  Start(MenusWithItems({{"A", {"a1", "a2"}}, {"B", {"b1"}}, {"C", {"c1", "c2"}}}));
  const HMENU oldPopups[] = {MenuTable[0].hMenu, MenuTable[1].hMenu, MenuTable[2].hMenu};
  std::strcpy(EditMenuName, "B");

  RemoveMenu();

  EXPECT_EQ(OnBar(), (Bar{"A[a1|a2]", "C[c1|c2]"}));
  EXPECT_STREQ(MenuTable[1].szName, "C");
  EXPECT_EQ(MenuTable[1].bIndex, 2) << "bIndex is carried along";
  for (int k = 2; k < 4; ++k) EXPECT_EQ(ItemTable[k]->bMenu, 1) << k;
  EXPECT_EQ(MenuTable[2].bInUse, 0);
  for (HMENU popup : oldPopups) EXPECT_EQ(wincore::FindMenuRecord(popup), nullptr);
  ExpectAgreement();
}

struct ScatteredCase {
  const char* name;
  const char* removed;
  std::vector<std::string> recordsLeft;
};

// Items of A, B and C scattered through ItemTable; B3 is the last record.
const ScatteredCase ScatteredCases[] = {
    {"First", "A", {"B1", "B2", "C1", "B3"}},
    {"Middle", "B", {"A1", "C1", "A2"}},
    {"Last", "C", {"B1", "A1", "B2", "A2", "B3"}},
};

class ScatteredRemoval : public MenuOperationTest,
                         public testing::WithParamInterface<ScatteredCase> {};

TEST_P(ScatteredRemoval, EveryOtherItemStaysInItsOrder) {
  StoreImage image;
  image.AddMenu(0, "A");
  image.AddMenu(1, "B");
  image.AddMenu(2, "C");
  const std::pair<const char*, int> records[] = {{"B1", 1}, {"A1", 0}, {"B2", 1},
                                                 {"C1", 2}, {"A2", 0}, {"B3", 1}};
  for (const auto& [name, menu] : records) image.AddItem(name, "PROG.EXE", menu);
  Start(image);
  std::strcpy(EditMenuName, GetParam().removed);

  RemoveMenu();

  std::vector<std::string> left;
  for (int k = 0; k < RecordsHeld(); ++k) left.push_back(ItemTable[k]->szName);
  EXPECT_EQ(left, GetParam().recordsLeft);
  EXPECT_EQ(MenuCount, 2);
  ExpectAgreement();
}

INSTANTIATE_TEST_SUITE_P(Cases, ScatteredRemoval, testing::ValuesIn(ScatteredCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuOperationTest, RenamingToATitleInUseGivesTwoMenusOfIt) {
  Start(MenusWithItems({{"A", {"a1"}}, {"B", {"b1"}}}));
  std::strcpy(EditMenuName, "B");
  std::strcpy(EditItemName, "A");

  RenameMenu();

  EXPECT_EQ(OnBar(), (Bar{"A[a1]", "A[b1]"}));
  ExpectAgreement();
}

TEST_F(MenuOperationTest, ATitleThatMatchesNoMenuOnlyRebuilds) {
  Start(MenusWithItems({{"Tools", {"t1"}}}));
  const std::vector<unsigned char> fileBefore = StoredContents();
  std::strcpy(EditMenuName, "tools");
  std::strcpy(EditItemName, "Other");

  RenameMenu();
  RemoveMenu();

  EXPECT_EQ(OnBar(), (Bar{"Tools[t1]"}));
  EXPECT_EQ(StoredContents(), fileBefore);
  EXPECT_TRUE(Messages().empty());
  ExpectAgreement();
}

// The delete dialog with no menu ends with an empty title, which matches the first free slot.
TEST_F(MenuOperationTest, EmptyTitleWithNoMenuOnlyRebuilds) {
  Start(StoreImage());
  const std::vector<unsigned char> fileBefore = StoredContents();

  RemoveMenu();

  EXPECT_TRUE(OnBar().empty());
  EXPECT_EQ(StoredContents(), fileBefore);
  ExpectAgreement();
}

// An empty title that matches no menu in use matches a free slot, in which there is nothing to
// remove: a record left naming that slot (a damaged or converted store) is kept.
TEST_F(MenuOperationTest, EmptyTitleLeavesTheRecordsOfAFreeSlotAlone) {
  StoreImage image = MenusWithItems({{"A", {"a1"}}});
  image.AddItem("stray", "STRAY.EXE", 1);
  Start(image);

  RemoveMenu();

  ASSERT_EQ(RecordsHeld(), 2);
  EXPECT_STREQ(ItemTable[1]->szName, "stray");
  EXPECT_EQ(ItemTable[1]->bMenu, 1);
  EXPECT_EQ(OnBar(), (Bar{"A[a1]"}));
}

}  // namespace

namespace {

// A store that cannot be written keeps its file, and the change stays in the tables and on the
// bar instead of being replaced by what the file held.
TEST_F(MenuOperationTest, UnsavedChangeStaysInTheTables) {
  Start(MenusWithItems({{"Tools", {"Editor"}}}));
  const std::vector<unsigned char> fileBefore = StoreBytes();
  ASSERT_EQ(chmod(StorePath().c_str(), 0444), 0);
  std::strcpy(EditMenuName, "Extra");

  AddMenu();

  EXPECT_EQ(StoreBytes(), fileBefore);
  EXPECT_EQ(OnBar(), (Bar{"Tools[Editor]", "Extra[]"}));
  EXPECT_STREQ(MenuTable[1].szName, "Extra");
}

}  // namespace
