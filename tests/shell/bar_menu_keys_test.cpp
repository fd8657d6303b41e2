// The bar's own menus driven from the keyboard, as the scripted user presses the keys: a title's
// Alt letter and Return start an item, F10 and the arrows choose a command of "K!", Right and
// Return start the next title's first item, and another program's change waits under a popup
// opened by keys until the choice is made.
#include <string>
#include <vector>

#include "platform/win/user.h"
#include "resources/resource_ids.h"
#include "shell/shell_values.h"
#include "shell/store_take_up.h"
#include "store/store_watch.h"
#include "store/tables.h"
#include "tests/shell/bar_fixture.h"

namespace {

using wincore::AltLetter;
using wincore::DialogKey;
using wincore::Key;
using wincore::Pressed;

StoreImage GamesStore(const char* title) {
  StoreImage image;
  image.AddMenu(0, title);
  image.AddItem("Patience", "C:\\GAMES\\SOL.EXE", 0);
  image.AddItem("Mines", "C:\\GAMES\\MINES.EXE", 0);
  return image;
}

class BarMenuKeys : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    SetStoreTakeUp(TakeUpStore);
    WriteStore(GamesStore("&Games"));
    bar_ = CreateBar();
    ASSERT_NE(bar_, 0);
  }
  void TearDown() override {
    SetStoreTakeUp(nullptr);
    BarTest::TearDown();
  }
  // Down presses from a freshly opened "K!" to the command: one per usable entry up to it.
  static std::vector<DialogKey> DownTo(UINT command) {
    std::vector<DialogKey> keys;
    HMENU commands = GetSubMenu(hMenuBar, 0);
    for (int k = 0; k < GetMenuItemCount(commands); ++k) {
      UINT state = GetMenuState(commands, UINT(k), MF_BYPOSITION);
      if (state & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) continue;
      keys.push_back(Pressed(Key::Down));
      if (GetMenuItemID(commands, k) == command) return keys;
    }
    ADD_FAILURE() << "no command " << command << " in K!";
    return keys;
  }
  // Runs the posted messages, as the loop would.
  static void RunPosted() {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }

  HWND bar_ = 0;
};

TEST_F(BarMenuKeys, AnAltLetterAndReturnStartAnItem) {
  user_.ThenPressMenuKeys(bar_, {AltLetter('g'), Pressed(Key::End), Pressed(Key::Return)});
  user_.Then([] { PostQuitMessage(0); });
  RunMessageLoop();
  EXPECT_EQ(StartedCommands(), std::vector<std::string>{"C:\\GAMES\\MINES.EXE"});
  EXPECT_EQ(wincore::OpenMenu().bar, HWND(0));
}

TEST_F(BarMenuKeys, F10AndTheArrowsChooseACommand) {
  std::vector<DialogKey> keys{Pressed(Key::F10), Pressed(Key::Right), Pressed(Key::Left)};
  // Left back onto "K!" highlights its first command: one Down fewer reaches the one wanted.
  std::vector<DialogKey> downs = DownTo(IDM_STAYONTOP);
  keys.insert(keys.end(), downs.begin() + 1, downs.end());
  keys.push_back(Pressed(Key::Return));
  user_.ThenPressMenuKeys(bar_, keys);
  user_.Then([] { PostQuitMessage(0); });
  RunMessageLoop();
  EXPECT_EQ(Settings.fOnTop, 1);
  EXPECT_TRUE(IsChecked(IDM_STAYONTOP));
}

TEST_F(BarMenuKeys, RightAndReturnStartTheNextTitlesFirstItem) {
  user_.ThenPressMenuKeys(bar_, {Pressed(Key::F10), Pressed(Key::Right), Pressed(Key::Return)});
  user_.Then([] { PostQuitMessage(0); });
  RunMessageLoop();
  EXPECT_EQ(StartedCommands(), std::vector<std::string>{"C:\\GAMES\\SOL.EXE"});
}

// The popup shows the items it was opened with, so the change waits for the choice and is taken
// up after it.
TEST_F(BarMenuKeys, AChangeUnderAPopupOpenedByKeysWaitsForTheChoice) {
  EXPECT_EQ(wincore::UserPressesMenuKey(bar_, AltLetter('g')), wincore::KeyUse::Handled);
  WriteStore(GamesStore("Other"));
  SendMessage(bar_, WM_TIMER, IDT_STOREWATCH, 0);
  EXPECT_EQ(std::string(MenuTable[0].szName), "&Games");
  wincore::UserPressesMenuKey(bar_, Pressed(Key::Return));
  RunPosted();
  EXPECT_EQ(StartedCommands(), std::vector<std::string>{"C:\\GAMES\\SOL.EXE"});
  EXPECT_EQ(std::string(MenuTable[0].szName), "Other");
}

}  // namespace
