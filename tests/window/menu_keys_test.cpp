// The menu bar driven from the keyboard through the core's one entry, as the scripted user and
// the display drive it: which title opens, which item is highlighted, what is chosen, and the
// menu loop's messages around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/dialogs.h"
#include "platform/win/user.h"
#include "platform/window/core.h"
#include "platform/window/scripted_user.h"
#include "resources/resource_ids.h"

namespace {

using wincore::AltLetter;
using wincore::DialogKey;
using wincore::Key;
using wincore::KeyUse;
using wincore::LetterKey;
using wincore::Pressed;

// What the bar heard: "enter", "exit", "command N" and "posted at exit", in order.
std::vector<std::string> heard;

// The bar posts itself a message when the loop ends, as the bar's own store take-up does: it
// must come after the command chosen.
LRESULT BarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERMENULOOP) heard.push_back("enter");
  if (message == WM_EXITMENULOOP) {
    heard.push_back("exit");
    // Posted, not sent, so it waits in the queue: "exit" is recorded at once and "posted at exit"
    // when the queue is dispatched. If the core queued the chosen command after sending
    // WM_EXITMENULOOP, the two would come out swapped.
    PostMessage(window, WM_USER, 0, 0);
  }
  if (message == WM_USER) heard.push_back("posted at exit");
  if (message == WM_COMMAND) heard.push_back("command " + std::to_string(wParam));
  return DefWindowProc(window, message, wParam, lParam);
}

constexpr unsigned Patience = 100, Mines = 101, Chess = 102;

// K!: About, a separator, Stay On Top, Exit > (Exit Windows, Exit Kelvanto!);
// &Games: Mines (grayed), Patience, Chess; a grayed title; &Run, a title that is a command itself.
class MenuKeys : public ::testing::Test {
 protected:
  // The core and `heard` outlive a single test, so both are cleared before the window is made. The
  // tests name titles and items by position from 0, with separators and grayed ones counted, so
  // adding or moving an AppendMenu call changes the strings they expect.
  void SetUp() override {
    wincore::ResetCore();
    heard.clear();
    WNDCLASS plain{};
    plain.lpfnWndProc = BarProc;
    plain.lpszClassName = "MenuKeysTest";
    ASSERT_NE(RegisterClass(&plain), 0);
    bar = CreateWindow("MenuKeysTest", "bar", WS_POPUP, 0, 0, 300, 20, 0, 0, 0, nullptr);
    ASSERT_NE(bar, 0);
    HMENU menu = CreateMenu();
    exitPopup = CreatePopupMenu();
    AppendMenu(exitPopup, MF_STRING, IDM_EXITWINDOWS, "Exit &Windows");
    AppendMenu(exitPopup, MF_STRING, IDM_EXIT, "E&xit Kelvanto!");
    kPopup = CreatePopupMenu();
    AppendMenu(kPopup, MF_STRING, IDM_ABOUT, "&About");
    AppendMenu(kPopup, MF_SEPARATOR, 0, nullptr);
    AppendMenu(kPopup, MF_STRING, IDM_STAYONTOP, "Stay On &Top");
    AppendMenu(kPopup, MF_POPUP, exitPopup, "&Exit");
    HMENU games = CreatePopupMenu();
    // Grayed at position 0, so that the first usable item (1) differs from the first item (0).
    AppendMenu(games, MF_STRING | MF_GRAYED, Mines, "&Mines");
    AppendMenu(games, MF_STRING, Patience, "&Patience");
    AppendMenu(games, MF_STRING, Chess, "&Chess");
    HMENU grayed = CreatePopupMenu();
    AppendMenu(grayed, MF_STRING, IDM_HELP, "Help");
    AppendMenu(menu, MF_POPUP, kPopup, "K!");
    AppendMenu(menu, MF_POPUP, games, "&Games");
    AppendMenu(menu, MF_POPUP | MF_GRAYED, grayed, "&Off");
    AppendMenu(menu, MF_STRING, IDM_RUNPROGRAM, "&Run");
    SetMenu(bar, menu);
  }
  void TearDown() override { wincore::ResetCore(); }

  KeyUse Press(DialogKey key) { return wincore::UserPressesMenuKey(bar, key); }
  void PressAll(const std::vector<DialogKey>& keys) {
    for (const DialogKey& key : keys) Press(key);
  }
  // The open title and highlighted items as "title:item,item", or "closed".
  static std::string Shown() {
    // Reads the core's record of the open menu. `items` has one entry for each open popup level,
    // -1 where nothing is highlighted: "0:3,-1" is title 0, item 3, and its submenu open with no
    // highlight.
    const wincore::OpenMenuState& open = wincore::OpenMenu();
    if (open.bar == 0) return "closed";
    std::string shown = std::to_string(open.title) + ":";
    for (std::size_t k = 0; k < open.items.size(); ++k) {
      shown += (k > 0 ? "," : "") + std::to_string(open.items[k]);
    }
    return shown;
  }
  // Delivers what the keys posted.
  static void Deliver() { wincore::DispatchPending(); }

  wincore::ScriptedUser user;
  HWND bar = 0;
  HMENU kPopup = 0, exitPopup = 0;
};

TEST_F(MenuKeys, KeysWalkTheTitlesAndItems) {
  struct Case {
    const char* what;
    std::vector<DialogKey> keys;
    std::string shown;
  };
  // Traced by position: in title 0, End goes to 3 and Down wraps to 0. In title 1, Down goes from
  // 1 to 2, then past the end and over the grayed 0 back to 1. Right from title 1 passes 2
  // (grayed) and 3 (a command) to reach 0; Left from 0 passes the same two the other way to reach
  // 1.
  const Case cases[] = {
      {"F10 opens the first title, nothing highlighted", {Pressed(Key::F10)}, "0:-1"},
      {"Alt and a title's letter open it, its first usable item highlighted",
       {AltLetter('g')},
       "1:1"},
      {"Down skips the separator",
       {Pressed(Key::F10), Pressed(Key::Down), Pressed(Key::Down)},
       "0:2"},
      {"Up from nothing goes to the last item", {Pressed(Key::F10), Pressed(Key::Up)}, "0:3"},
      {"Down goes round the end",
       {Pressed(Key::F10), Pressed(Key::End), Pressed(Key::Down)},
       "0:0"},
      {"Home and End", {Pressed(Key::F10), Pressed(Key::End), Pressed(Key::Home)}, "0:0"},
      {"Down skips a grayed item", {AltLetter('g'), Pressed(Key::Down), Pressed(Key::Down)}, "1:1"},
      {"Right steps to the next title, its first item highlighted",
       {Pressed(Key::F10), Pressed(Key::Right)},
       "1:1"},
      {"Right skips a grayed title and a command title, round the end",
       {AltLetter('g'), Pressed(Key::Right)},
       "0:0"},
      {"Left goes round the start", {Pressed(Key::F10), Pressed(Key::Left)}, "1:1"},
      {"Left from a highlighted item highlights the other title's first",
       {AltLetter('g'), Pressed(Key::Down), Pressed(Key::Left), Pressed(Key::Left)},
       "1:1"},
      {"Right on a submenu's item opens it, its first item highlighted",
       {Pressed(Key::F10), Pressed(Key::End), Pressed(Key::Right)},
       "0:3,0"},
      {"Return on a submenu's item opens it too",
       {Pressed(Key::F10), Pressed(Key::End), Pressed(Key::Return), Pressed(Key::Down)},
       "0:3,1"},
      {"Left closes the submenu",
       {Pressed(Key::F10), Pressed(Key::Up), Pressed(Key::Right), Pressed(Key::Left)},
       "0:3"},
      {"Escape closes the submenu alone",
       {Pressed(Key::F10), Pressed(Key::Up), Pressed(Key::Right), Pressed(Key::Escape)},
       "0:3"},
      {"Right in a submenu steps to the next title",
       {Pressed(Key::F10), Pressed(Key::Up), Pressed(Key::Right), Pressed(Key::Right)},
       "1:1"},
      {"Escape on the title's popup closes the menu",
       {Pressed(Key::F10), Pressed(Key::Escape)},
       "closed"},
      {"F10 closes an open menu", {AltLetter('g'), Pressed(Key::F10)}, "closed"},
      {"an item's letter opens its submenu", {Pressed(Key::F10), LetterKey('e')}, "0:3,0"},
      {"Alt with another title's letter moves there, its first usable item highlighted",
       {Pressed(Key::F10), AltLetter('g')},
       "1:1"},
      {"a grayed title does not open", {AltLetter('o')}, "closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, so a menu left open by the case before must be closed first:
    // F10 would otherwise close it instead of opening title 0.
    wincore::UserClosesMenu(bar);
    PressAll(c.keys);
    EXPECT_EQ(Shown(), c.shown);
  }
}

TEST_F(MenuKeys, ChoosingPostsTheCommandAfterTheLoopEnds) {
  struct Case {
    const char* what;
    std::vector<DialogKey> keys;
    std::vector<std::string> heard;
  };
  const std::string about = "command " + std::to_string(IDM_ABOUT);
  const std::string exit = "command " + std::to_string(IDM_EXIT);
  // Opening sends "enter" once, however many titles are stepped through: F10, Right, Left, Return
  // goes to title 0, title 1 (item 1), title 0 (item 0), then chooses About. A grayed item's
  // letter leaves the menu open, so no "exit" follows; the command title runs no menu loop, so
  // neither message is heard.
  const Case cases[] = {
      {"Down and Return",
       {Pressed(Key::F10), Pressed(Key::Down), Pressed(Key::Return)},
       {"enter", "exit", about, "posted at exit"}},
      {"a letter in a submenu",
       {Pressed(Key::F10), LetterKey('e'), LetterKey('x')},
       {"enter", "exit", exit, "posted at exit"}},
      {"stepping between titles is one opening, and Return takes the first item",
       {Pressed(Key::F10), Pressed(Key::Right), Pressed(Key::Left), Pressed(Key::Return)},
       {"enter", "exit", about, "posted at exit"}},
      {"Right and Return choose the next title's first item",
       {Pressed(Key::F10), Pressed(Key::Right), Pressed(Key::Return)},
       {"enter", "exit", "command " + std::to_string(Patience), "posted at exit"}},
      {"an Alt letter and Return choose the title's first usable item",
       {AltLetter('g'), Pressed(Key::Return)},
       {"enter", "exit", "command " + std::to_string(Patience), "posted at exit"}},
      {"Return with nothing highlighted chooses nothing",
       {Pressed(Key::F10), Pressed(Key::Return)},
       {"enter", "exit", "posted at exit"}},
      {"a grayed item's letter chooses nothing", {AltLetter('g'), LetterKey('m')}, {"enter"}},
      {"a title that is a command is chosen at once",
       {AltLetter('r')},
       {"command " + std::to_string(IDM_RUNPROGRAM)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Closing may itself send an exit and queue the bar's message, so the queue is emptied before
    // `heard` is cleared. After the grayed letter's case, which leaves the menu open, these would
    // otherwise turn up in the next case's record.
    wincore::UserClosesMenu(bar);
    Deliver();
    heard.clear();
    PressAll(c.keys);
    Deliver();
    EXPECT_EQ(heard, c.heard);
  }
}

TEST_F(MenuKeys, TheEntrySaysWhichKeysItUsed) {
  // Closed: only F10 and the titles' letters.
  EXPECT_EQ(Press(LetterKey('g')), KeyUse::Ignored);
  EXPECT_EQ(Press(AltLetter('z')), KeyUse::Ignored);
  EXPECT_EQ(Press(Pressed(Key::Down)), KeyUse::Ignored);
  EXPECT_EQ(Press(Pressed(Key::F10, true)), KeyUse::Ignored);
  EXPECT_EQ(Shown(), "closed");
  // Open: the menu's own keys, not a letter no item carries or Tab.
  EXPECT_EQ(Press(Pressed(Key::F10)), KeyUse::Handled);
  EXPECT_EQ(Press(Pressed(Key::Down)), KeyUse::Handled);
  // The open popup's letters are A, T and E; Q is none of them, and the highlight stays on item 0
  // where Down put it.
  EXPECT_EQ(Press(LetterKey('q')), KeyUse::Ignored);
  EXPECT_EQ(Press(Pressed(Key::Tab)), KeyUse::Ignored);
  EXPECT_EQ(Shown(), "0:0");
}

TEST_F(MenuKeys, ADisabledBarOpensNothing) {
  EnableWindow(bar, FALSE);
  // Two ways in are tried: F10 would open a popup, while Alt and R would post a command with no
  // popup, so the queue is delivered before `heard` is checked.
  EXPECT_EQ(Press(Pressed(Key::F10)), KeyUse::Ignored);
  EXPECT_EQ(Press(AltLetter('r')), KeyUse::Ignored);
  Deliver();
  EXPECT_TRUE(heard.empty());
}

TEST_F(MenuKeys, TheMenuClosesWhenTheBarIsRedrawnOrGoes) {
  Press(Pressed(Key::F10));
  DrawMenuBar(bar);
  EXPECT_EQ(Shown(), "closed");
  // Nothing has been delivered yet, so this shows that the exit is sent during the redraw itself;
  // the bar's posted message is still in the queue.
  EXPECT_EQ(heard, (std::vector<std::string>{"enter", "exit"}));
  Press(Pressed(Key::F10));
  DestroyWindow(bar);
  EXPECT_EQ(Shown(), "closed");
}

// The pointer's entries share the record: a submenu opened by the pointer shows no highlight of
// its own, and a release on its item chooses.
TEST_F(MenuKeys, ThePointerAndTheKeysShareOneRecord) {
  EXPECT_TRUE(wincore::UserOpensMenuTitle(bar, 0));
  // The arguments after the bar are the popup level and the position: level 0, item 3 is Exit,
  // which opens its submenu as level 1.
  wincore::UserHighlightsMenuItem(bar, 0, 3);
  EXPECT_EQ(Shown(), "0:3,-1");
  EXPECT_EQ(wincore::OpenMenuPopup(1), exitPopup);
  Press(Pressed(Key::Down));
  EXPECT_EQ(Shown(), "0:3,0");
  wincore::UserHighlightsMenuItem(bar, 0, 1);  // the separator
  EXPECT_EQ(Shown(), "0:-1");
  wincore::UserHighlightsMenuItem(bar, 0, 3);
  // Level 1, item 1 is Exit Kelvanto!. The pointer and the Down key worked within one opening, so
  // a single enter and exit are expected.
  wincore::UserChoosesMenuItem(bar, 1, 1);
  Deliver();
  EXPECT_EQ(heard, (std::vector<std::string>{"enter", "exit", "command " + std::to_string(IDM_EXIT),
                                             "posted at exit"}));
  EXPECT_EQ(Shown(), "closed");
}

// The scripted user's keys go through the same entry, run when the program waits for input.
TEST_F(MenuKeys, TheScriptedUserPressesMenuKeys) {
  // Queues the keys; they run inside GetMessage below. F10 opens title 0, Up goes to item 3, Right
  // opens its submenu at item 0, and Return chooses Exit Windows.
  user.ThenPressMenuKeys(
      bar, {Pressed(Key::F10), Pressed(Key::Up), Pressed(Key::Right), Pressed(Key::Return)});
  MSG message;
  // Stops as soon as the last entry starts with "command" (rfind at 0 tests the prefix), before
  // the bar's posted message can follow it. The empty test comes first because back() needs an
  // element.
  while (heard.empty() || heard.back().rfind("command", 0) != 0) {
    ASSERT_TRUE(GetMessage(&message, 0, 0, 0));
    DispatchMessage(&message);
  }
  EXPECT_EQ(heard.back(), "command " + std::to_string(IDM_EXITWINDOWS));
}

}  // namespace
