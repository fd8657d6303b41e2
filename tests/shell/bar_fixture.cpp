/*
 * Sets up and drives the bar for the shell tests, and reads its menus back as plain values. SetUp
 * resets the window core, tables and shell values and then points the program directory at the
 * test's own, so a store must be written before CreateBar for the new bar to show it. The menu
 * readers go through hMenuBar and so need a created bar.
 */
#include "tests/shell/bar_fixture.h"

#include "infobar/infobar_values.h"
#include "platform/win/user.h"
#include "platform/window/core.h"
#include "shell/shell_values.h"
#include "shell/winmain.h"
#include "store/tables.h"
#include "tests/support/program_dir.h"
#include "values/program_values.h"

namespace {

constexpr HINSTANCE TestInstance = 1;

bool BarWindowVisible() {
  return IsWindowVisible(hMainWnd) != FALSE;
}

}  // namespace

// Hands over the function, not its result, so hMainWnd is read at each start.
void RecordBarVisibilityAtStarts() {
  BarVisibleAtStart = BarWindowVisible;
}

std::vector<MenuEntry> EntriesOf(HMENU menu) {
  std::vector<MenuEntry> entries;
  // An unknown handle gives an empty list, just as an empty popup does.
  if (const wincore::MenuRecord* record = wincore::FindMenuRecord(menu)) {
    for (const wincore::MenuItem& item : record->items) entries.push_back({item.text, item.id});
  }
  return entries;
}

std::vector<std::string> TitlesOf(HMENU menu) {
  std::vector<std::string> titles;
  for (const MenuEntry& entry : EntriesOf(menu)) titles.push_back(entry.text);
  return titles;
}

std::string CommandText(UINT id) {
  char text[256];
  GetMenuString(hMenuBar, id, text, sizeof text, MF_BYCOMMAND);
  return text;
}

bool HasCommand(UINT id) {
  return GetMenuState(hMenuBar, id, MF_BYCOMMAND) != UINT(-1);
}

bool IsChecked(UINT id) {
  UINT state = GetMenuState(hMenuBar, id, MF_BYCOMMAND);
  // An absent command yields -1, which has every bit set and would otherwise pass as checked.
  return state != UINT(-1) && (state & MF_CHECKED) != 0;
}

RECT WindowRect(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return rect;
}

void BarTest::SetUp() {
  wincore::ResetCore();
  ResetStoreTables();
  ResetShellValues();
  ResetRecorded();
  RecordBarVisibilityAtStarts();
  wincore::SetNumTasks(2);
  ASSERT_FALSE(dir_.Path().empty());
  ASSERT_TRUE(SetProgramDirTo(dir_.Path()));
  hInst = TestInstance;
  ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  MenuHeight = GetSystemMetrics(SM_CYMENU);
}

void BarTest::TearDown() {
  // Every dialog and box a test meets is scripted, and the script ends each of them.
  EXPECT_TRUE(user_.dialogsLeftWaiting.empty())
      << "left waiting: " << testing::PrintToString(user_.dialogsLeftWaiting);
  EXPECT_TRUE(user_.unscriptedBoxes.empty())
      << "unscripted boxes: " << testing::PrintToString(user_.unscriptedBoxes);
  wincore::ResetCore();
  ResetStoreTables();
  ResetShellValues();
}

HWND BarTest::CreateBar() {
  if (DefineBarClass(hInst) == 0) return 0;
  return CreateBarWindow();
}

HWND BarTest::CreateStrip(int height, bool visible, bool ownedByBar) {
  WNDCLASS stripClass{};
  stripClass.lpfnWndProc = DefWindowProc;
  stripClass.hInstance = hInst;
  stripClass.lpszClassName = "TestStrip";
  RegisterClass(&stripClass);
  DWORD style = WS_POPUP | (visible ? WS_VISIBLE : 0);
  // For a WS_POPUP window the parent argument names the owner.
  hInfoBar = CreateWindow("TestStrip", "", style, 0, 0, 10, height, ownedByBar ? hMainWnd : 0, 0,
                          hInst, nullptr);
  InfoBarHeight = height;
  return hInfoBar;
}

LoopEnd BarTest::RunMessageLoop() {
  // A last scripted step that runs only if nothing ended the loop before it.
  int loop = ++loops_;
  // A step left over from a loop that quit early must not mark a later one. If loop 1 quits, its
  // step still holds 1 when the second call raises loops_ to 2, so it does nothing, and only the
  // step holding 2 can set loopsRanOut_.
  user_.Then([this, loop] {
    if (loop == loops_) loopsRanOut_ = loop;
  });
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // On WM_QUIT, wParam carries the code given to PostQuitMessage.
  return {int(msg.wParam), loopsRanOut_ != loop};
}

void BarTest::WriteTwoMenuStore() const {
  StoreImage image;
  image.AddMenu(0, "Tools");
  image.AddMenu(1, "Games");
  image.AddItem("Editor", "EDIT.EXE", 0);
  image.AddItem("Chess", "CHESS.EXE", 1);
  WriteStore(image);
}
