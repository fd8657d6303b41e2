// The bar built from the tables: titles, popups, counts and the title extents.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/gdi.h"
#include "resources/resource_ids.h"
#include "shell/menu_bar.h"
#include "shell/shell_values.h"
#include "store/tables.h"
#include "tests/shell/bar_fixture.h"

namespace {

// The scripted font is 8 pixels a character; a title is its text plus 16.
constexpr int TitleWidth(int characters) {
  return characters * 8 + 16;
}
constexpr int KWidth = TitleWidth(2);

using BarModelTest = BarTest;

HMENU PopupAt(int position) {
  return GetSubMenu(hMenuBar, position);
}

TEST_F(BarModelTest, WithoutMenusTheBarHoldsKAlone) {
  ASSERT_NE(CreateBar(), 0);

  EXPECT_EQ(TitlesOf(hMenuBar), std::vector<std::string>{"K!"});
  EXPECT_EQ(MenuCount, 0);
  EXPECT_EQ(ItemCount, 0);
  EXPECT_EQ(CommandTitleWidth, KWidth);
  EXPECT_EQ(MenuTable[0].xLeft, KWidth);
}

// Slot order for titles, ItemTable order inside a popup; removed records and records of a slot
// not in use are neither shown nor counted.
TEST_F(BarModelTest, PopupsFollowTheTables) {
  StoreImage image;
  image.AddMenu(0, "Tools");
  image.AddMenu(1, "&Games");
  image.AddMenu(2, "Empty");
  image.AddItem("Editor", "EDIT.EXE", 0);
  image.AddItem("Removed", "GONE.EXE", 0, /*inUse=*/0);
  image.AddItem("Chess", "CHESS.EXE", 1);
  image.AddItem("Orphan", "ORPHAN.EXE", 5);
  image.AddItem("Calc", "CALC.EXE", 0);
  image.AddItem("Solitaire", "SOL.EXE", 1);
  WriteStore(image);

  ASSERT_NE(CreateBar(), 0);

  EXPECT_EQ(TitlesOf(hMenuBar), (std::vector<std::string>{"K!", "Tools", "&Games", "Empty"}));
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(PopupAt(slot + 1), MenuTable[slot].hMenu) << slot;
    EXPECT_NE(GetMenuState(hMenuBar, slot + 1, MF_BYPOSITION) & MF_POPUP, 0u) << slot;
  }
  EXPECT_EQ(EntriesOf(PopupAt(1)), (std::vector<MenuEntry>{{"Editor", 0}, {"Calc", 4}}));
  EXPECT_EQ(EntriesOf(PopupAt(2)), (std::vector<MenuEntry>{{"Chess", 2}, {"Solitaire", 5}}));
  EXPECT_TRUE(EntriesOf(PopupAt(3)).empty());
  EXPECT_EQ(MenuCount, 3);
  EXPECT_EQ(ItemCount, 4);
}

// The ampersand is measured like any other character, and an empty menu keeps its extent.
TEST_F(BarModelTest, TitleExtentsTileTheBar) {
  StoreImage image;
  image.AddMenu(0, "Tools");
  image.AddMenu(1, "&Games");
  image.AddMenu(2, "Empty");
  image.AddItem("Editor", "EDIT.EXE", 0);
  WriteStore(image);

  ASSERT_NE(CreateBar(), 0);

  const int edges[] = {KWidth, KWidth + TitleWidth(5), KWidth + TitleWidth(5) + TitleWidth(6),
                       KWidth + TitleWidth(5) + TitleWidth(6) + TitleWidth(5)};
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_EQ(MenuTable[slot].xLeft, edges[slot]) << slot;
    EXPECT_EQ(MenuTable[slot].xRight, edges[slot + 1]) << slot;
  }
  EXPECT_EQ(MenuTable[3].xLeft, edges[3]);
}

// In a store as the editing operations leave it, the ids placed are exactly 0 .. ItemCount - 1.
TEST_F(BarModelTest, ItemIdsOfAPackedStoreLieBelowItemCount) {
  StoreImage image;
  image.AddMenu(0, "One");
  image.AddMenu(1, "Two");
  const int menuOfItem[] = {1, 0, 1, 0, 0};
  for (int menu : menuOfItem) image.AddItem("Item", "RUN.EXE", menu);
  WriteStore(image);

  ASSERT_NE(CreateBar(), 0);

  ASSERT_EQ(ItemCount, 5);
  std::vector<bool> seen(ItemCount, false);
  for (int position = 1; position <= MenuCount; ++position) {
    for (const MenuEntry& entry : EntriesOf(PopupAt(position))) {
      ASSERT_LT(entry.id, UINT(ItemCount));
      EXPECT_FALSE(seen[entry.id]) << entry.id;
      seen[entry.id] = true;
    }
  }
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), ItemCount);
}

// A converted store may bring twenty menus; nothing limits their extents.
TEST_F(BarModelTest, TwentyMenusOfEightyCharacters) {
  StoreImage image;
  for (int slot = 0; slot < MenuSlots; ++slot) {
    std::string name(80, char('A' + slot));
    image.AddMenu(slot, name.c_str());
    image.AddItem("Item", "RUN.EXE", slot);
  }
  WriteStore(image);

  ASSERT_NE(CreateBar(), 0);

  EXPECT_EQ(MenuCount, MenuSlots);
  EXPECT_EQ(ItemCount, MenuSlots);
  ASSERT_EQ(GetMenuItemCount(hMenuBar), MenuSlots + 1);
  for (int slot = 0; slot < MenuSlots; ++slot) {
    EXPECT_EQ(TitlesOf(hMenuBar)[slot + 1], std::string(80, char('A' + slot))) << slot;
    EXPECT_EQ(MenuTable[slot].xLeft, KWidth + slot * TitleWidth(80)) << slot;
    EXPECT_EQ(MenuTable[slot].xRight, KWidth + (slot + 1) * TitleWidth(80)) << slot;
    EXPECT_EQ(EntriesOf(PopupAt(slot + 1)), (std::vector<MenuEntry>{{"Item", UINT(slot)}}));
  }
}

// The rebuild cycle's half on the bar: the user titles go, "K!" stays, and a new build gives the
// same bar with fresh popups.
TEST_F(BarModelTest, DestroyAndRebuildTheUserPopups) {
  WriteTwoMenuStore();
  ASSERT_NE(CreateBar(), 0);
  const std::vector<std::string> built = TitlesOf(hMenuBar);
  const HMENU oldPopups[] = {MenuTable[0].hMenu, MenuTable[1].hMenu};

  DestroyMenuBar(MenuCount);

  EXPECT_EQ(TitlesOf(hMenuBar), std::vector<std::string>{"K!"});
  for (HMENU popup : oldPopups) EXPECT_EQ(wincore::FindMenuRecord(popup), nullptr);
  DestroyMenuBar(2);  // nothing left to take off
  EXPECT_EQ(TitlesOf(hMenuBar), std::vector<std::string>{"K!"});

  EXPECT_EQ(BuildMenuBar(), 1);
  EXPECT_EQ(TitlesOf(hMenuBar), built);
  EXPECT_EQ(EntriesOf(PopupAt(2)), (std::vector<MenuEntry>{{"Chess", 1}}));
  EXPECT_EQ(MenuCount, 2);
  EXPECT_EQ(ItemCount, 2);
}

TEST_F(BarModelTest, BarWindowAsCreated) {
  HWND bar = CreateBar();
  ASSERT_NE(bar, 0);

  EXPECT_EQ(hMainWnd, bar);
  const wincore::WindowRecord* record = wincore::FindWindowRecord(bar);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->className, "Kelvanto");
  EXPECT_EQ(record->text, "Kelvanto!");
  EXPECT_EQ(record->style, WS_POPUP | WS_CLIPCHILDREN);
  EXPECT_EQ(record->parent, 0);
  EXPECT_EQ(hMenuBar, GetMenu(bar));
  EXPECT_EQ(record->background, GetStockObject(WHITE_BRUSH));
  EXPECT_NE(record->icon, 0);
  EXPECT_FALSE(IsWindowVisible(bar));  // shown only after creation, by start-up
}

// The class menu's "K!" popup, in the order of the command table.
TEST_F(BarModelTest, CommandPopupAsLoaded) {
  ASSERT_NE(CreateBar(), 0);
  const UINT Separator = 0;
  const std::vector<MenuEntry> commands = {
      {"Add &Item", IDM_ADDITEM},
      {"Add &Menu", IDM_ADDMENU},
      {"Edit Menu", IDM_EDITMENU},
      {"Delete Menu", IDM_DELETEMENU},
      {"", Separator},
      {"Setup Kelvanto!", IDM_SETUP},
      {"&Set Startup", IDM_SETSTARTUP},
      {"Stay On Top", IDM_STAYONTOP},
      {"Menu At Bottom", IDM_MENUATBOTTOM},
      {"&Run Program", IDM_RUNPROGRAM},
      {"InfoBar Off", IDM_INFOBAR},
      {"Exit", GetSubMenu(PopupAt(0), 11)},
      {"", Separator},
      {"HELP!", IDM_HELP},
      {"&About Kelvanto!", IDM_ABOUT},
  };
  const std::vector<MenuEntry> exits = {{"Exit Windows", IDM_EXITWINDOWS},
                                        {"Restart Windows", IDM_RESTARTWINDOWS},
                                        {"Reboot System", IDM_REBOOT},
                                        {"Exit Kelvanto!", IDM_EXIT}};

  EXPECT_EQ(EntriesOf(PopupAt(0)), commands);
  EXPECT_EQ(EntriesOf(GetSubMenu(PopupAt(0), 11)), exits);
}

}  // namespace
