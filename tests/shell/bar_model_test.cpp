// The bar built from the tables: titles, popups, counts and the title extents.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "infobar/infobar_values.h"
#include "platform/win/gdi.h"
#include "shell/bar_placement.h"
#include "shell/menu_bar.h"
#include "shell/shell_values.h"
#include "store/tables.h"
#include "tests/shell/bar_fixture.h"
#include "values/program_values.h"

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

// The window start-up creates: the bar named for the window manager, hidden until start-up shows
// it, across the top of the screen as high as the menu line, with the class's menu as its bar.
TEST_F(BarModelTest, BarWindowAsStartUpCreatesIt) {
  HWND bar = CreateBar();
  ASSERT_NE(bar, 0);

  EXPECT_EQ(hMainWnd, bar);
  const wincore::WindowRecord* record = wincore::FindWindowRecord(bar);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->className, "Kelvanto");
  EXPECT_EQ(record->text, "Kelvanto!");
  EXPECT_EQ(record->style, WS_POPUP | WS_CLIPCHILDREN);
  EXPECT_EQ(record->parent, 0);
  EXPECT_EQ(WindowRect(bar), (RECT{0, 0, ScreenWidth, MenuHeight + 2}));
  EXPECT_EQ(hMenuBar, GetMenu(bar));
  EXPECT_EQ(TitlesOf(hMenuBar), std::vector<std::string>{"K!"});
  EXPECT_EQ(record->background, GetStockObject(WHITE_BRUSH));
  EXPECT_NE(record->icon, 0);
  EXPECT_FALSE(IsWindowVisible(bar));  // shown only after creation, by start-up
}

// The rows of the "K!" popup in order, and what choosing each does, as the view reports a
// chosen row: with the id the loaded menu holds at that place.
struct CommandRow {
  const char* label;  // "" for a separator
  const char* seen;   // what choosing the row did; "" for a separator, "submenu" for Exit
};

const CommandRow CommandRows[] = {
    {"Add &Item", "dialog Kelvanto! -- Add Item"},
    {"Add &Menu", "dialog Kelvanto! -- ADD MENU"},
    {"Edit Menu", "dialog Kelvanto! -- EDIT MENU"},
    {"Delete Menu", "dialog Kelvanto! -- DELETE MENU"},
    {"", ""},
    {"Setup Kelvanto!", "dialog Setup Kelvanto!"},
    {"&Set Startup", "dialog Kelvanto! -- SET STARTUP"},
    {"Stay On Top", "on top"},
    {"Menu At Bottom", "at the bottom"},
    {"&Run Program", "file chooser; start C:\\APPS\\CALC.EXE"},
    {"InfoBar Off", "strip hidden"},
    {"Exit", "submenu"},
    {"", ""},
    {"HELP!", "help KELVANTO.HLP"},
    {"&About Kelvanto!", "dialog About Kelvanto!"},
};
constexpr int ExitRow = 11;

const CommandRow ExitRows[] = {
    {"Exit Windows", "question End Windows session?"},
    {"Restart Windows", "question Restart Windows?"},
    {"Reboot System", "question Reboot System?"},
    {"Exit Kelvanto!", "question Exit Kelvanto?"},
};

class CommandPopupTest : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    WriteTwoMenuStore();
    ASSERT_NE(CreateBar(), 0);
    ShowWindow(hMainWnd, SW_SHOW);
    CreateStrip(32, true);
    PlaceBar();
  }

  static bool AtBottom(const RECT& bar) { return bar.top > 0 && bar.bottom == ScreenHeight; }

  // Chooses the row at that place of the popup and tells what the user saw happen.
  // The script follows what the row is to do: a dialog it opens is closed with Escape, a
  // question answered No, the file chooser answered with a program.
  std::string ChooseRow(HMENU popup, int position, const std::string& expected) {
    const wincore::WindowRecord* bar = wincore::FindWindowRecord(hMainWnd);
    const bool onTop = bar->topmost;
    const bool atBottom = AtBottom(bar->rect);
    const bool strip = IsWindowVisible(hInfoBar) != FALSE;
    const std::size_t dialogs = user_.dialogsLeftWaiting.size();
    std::vector<std::string> closed;
    if (expected.starts_with("dialog ")) {
      user_.ThenInDialog([&closed](HWND dialog) {
        char caption[256];
        GetWindowText(dialog, caption, sizeof caption);
        closed.push_back(caption);
      });
      user_.ThenPressEscape();
    }
    const std::size_t boxes = user_.messageBoxes.size();
    const std::size_t choosers = user_.fileChoices.size();
    const std::size_t helps = user_.helpRequests.size();
    const std::size_t starts = Recorded().starts.size();
    if (expected.starts_with("question ")) user_.AnswerNextMessageBox(IDNO);
    if (expected.starts_with("file chooser")) user_.AnswerNextFileChooser("C:\\APPS\\CALC.EXE");

    SendMessage(hMainWnd, WM_COMMAND, WPARAM(GetMenuItemID(popup, position)), 0);

    std::vector<std::string> seen;
    for (const std::string& caption : closed) seen.push_back("dialog " + caption);
    for (std::size_t k = dialogs; k < user_.dialogsLeftWaiting.size(); ++k)
      seen.push_back("dialog " + user_.dialogsLeftWaiting[k]);
    for (std::size_t k = boxes; k < user_.messageBoxes.size(); ++k)
      seen.push_back("question " + user_.messageBoxes[k].text);
    if (user_.fileChoices.size() > choosers) seen.push_back("file chooser");
    for (std::size_t k = starts; k < Recorded().starts.size(); ++k)
      seen.push_back("start " + Recorded().starts[k].command);
    for (std::size_t k = helps; k < user_.helpRequests.size(); ++k)
      seen.push_back("help " + user_.helpRequests[k].file);
    if (bar->topmost != onTop) seen.push_back(bar->topmost ? "on top" : "not on top");
    if (AtBottom(bar->rect) != atBottom) seen.push_back(atBottom ? "at the top" : "at the bottom");
    if ((IsWindowVisible(hInfoBar) != FALSE) != strip)
      seen.push_back(strip ? "strip hidden" : "strip shown");

    std::string told;
    for (const std::string& what : seen) told += (told.empty() ? "" : "; ") + what;
    return told;
  }

  void ExpectRows(HMENU popup, const CommandRow* rows, int count) {
    ASSERT_EQ(GetMenuItemCount(popup), count);
    for (int position = 0; position < count; ++position) {
      const CommandRow& row = rows[position];
      SCOPED_TRACE(row.label);
      char label[128];
      GetMenuString(popup, UINT(position), label, sizeof label, MF_BYPOSITION);
      EXPECT_STREQ(label, row.label);
      UINT state = GetMenuState(popup, UINT(position), MF_BYPOSITION);
      if (*row.label == '\0') {
        EXPECT_NE(state & MF_SEPARATOR, 0u);
      } else if (std::string(row.seen) == "submenu") {
        EXPECT_NE(GetSubMenu(popup, position), HMENU(0));
      } else {
        EXPECT_EQ(ChooseRow(popup, position, row.seen), row.seen);
      }
    }
  }
};

TEST_F(CommandPopupTest, EachRowDoesWhatItSays) {
  HMENU commands = GetSubMenu(hMenuBar, 0);
  ExpectRows(commands, CommandRows, int(std::size(CommandRows)));
  ExpectRows(GetSubMenu(commands, ExitRow), ExitRows, int(std::size(ExitRows)));
  // Every question was answered No: the bar stands, and no session ended.
  EXPECT_TRUE(IsWindow(hMainWnd));
  EXPECT_TRUE(user_.endSessionCodes.empty());
}

}  // namespace
