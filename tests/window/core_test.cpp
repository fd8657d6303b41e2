// The window core's own contracts that the bar and the later dialogs rely on: handles, the
// creation and destruction messages, the queue with timers and the quit message, key states and
// menus.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "platform/win/user.h"
#include "platform/window/core.h"
#include "platform/window/scripted_user.h"
#include "resources/resource_ids.h"

namespace {

std::vector<UINT> seenMessages;

LRESULT RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  seenMessages.push_back(message);
  return DefWindowProc(window, message, wParam, lParam);
}

class WindowCore : public ::testing::Test {
 protected:
  void SetUp() override {
    wincore::ResetCore();
    seenMessages.clear();
    WNDCLASS plain{};
    plain.lpfnWndProc = RecordingProc;
    plain.lpszClassName = "CoreTest";
    ASSERT_NE(RegisterClass(&plain), 0);
    window = CreateWindow("CoreTest", "test", WS_POPUP, 0, 0, 100, 20, 0, 0, 0, nullptr);
    ASSERT_NE(window, 0);
  }
  void TearDown() override { wincore::ResetCore(); }

  wincore::ScriptedUser user;
  HWND window = 0;
};

// More handles are made than 16 bits can number, so freed ones come round again; a live one never.
TEST_F(WindowCore, LiveHandlesStayDistinctWhenTheNumbersWrap) {
  std::set<HANDLE> live{window};
  for (int k = 0; k < 40000; ++k) {
    HMENU menu = CreateMenu();
    ASSERT_NE(menu, 0);
    ASSERT_TRUE(live.insert(menu).second) << "live handle " << menu << " given again";
    if (k % 2 == 0) {
      DestroyMenu(menu);
      live.erase(menu);
    }
  }
}

TEST_F(WindowCore, CreationAndDestructionSendTheirMessagesInside) {
  EXPECT_EQ(seenMessages.front(), WM_CREATE);
  seenMessages.clear();
  DestroyWindow(window);
  ASSERT_FALSE(seenMessages.empty());
  EXPECT_EQ(seenMessages.back(), WM_DESTROY);
  EXPECT_EQ(wincore::FindWindowRecord(window), nullptr);
}

TEST_F(WindowCore, PostedMessagesComeFirstThenTimersAndTheQuitAfterThem) {
  SetTimer(window, 7, 1, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  PostMessage(window, WM_COMMAND, IDM_STAYONTOP, 0);
  PostQuitMessage(3);

  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_COMMAND);
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3);

  // A look that does not remove leaves the tick for the next look.
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_TIMER);
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_TIMER);
  EXPECT_EQ(msg.wParam, 7);
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) << "one tick per due time";

  KillTimer(window, 7);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
}

TEST_F(WindowCore, ModalLoopsDispatchButLeaveTheQuitForTheMainLoop) {
  PostMessage(window, WM_COMMAND, 1, 0);
  PostQuitMessage(0);
  seenMessages.clear();
  wincore::DispatchPending();
  EXPECT_EQ(seenMessages, std::vector<UINT>{WM_COMMAND});
  MSG msg;
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
}

// A key's state as the bar reads it: 0x8000 while down, bit 0 once for each press.
TEST_F(WindowCore, KeyPressesCountOncePerPress) {
  struct Step {
    bool hold;  // the display's report before the query
    int query;
  };
  const Step steps[] = {
      {false, 0x0000}, {true, 0x8001},  {true, 0x8000},  // held: counted once
      {true, 0x8000},  {false, 0x0000}, {true, 0x8001},  // released and pressed again
  };
  for (const Step& step : steps) {
    wincore::SetKeyDown(VK_SHIFT, step.hold);
    EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), step.query);
  }
  // Pressed and released between two queries: seen as pressed, not down.
  wincore::SetKeyDown(VK_CONTROL, true);
  wincore::SetKeyDown(VK_CONTROL, false);
  EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0x0001);
}

TEST_F(WindowCore, MenusFindCommandsInsidePopupsAndAppendPastTheEnd) {
  HMENU bar = CreateMenu();
  HMENU exitPopup = CreateMenu();
  AppendMenu(exitPopup, MF_STRING, IDM_EXITWINDOWS, "Exit Windows");
  AppendMenu(exitPopup, MF_STRING, IDM_EXIT, "Exit Kelvanto!");
  HMENU commands = CreateMenu();
  AppendMenu(commands, MF_STRING, IDM_STAYONTOP, "Stay On Top");
  AppendMenu(commands, MF_POPUP, exitPopup, "Exit");
  AppendMenu(bar, MF_POPUP, commands, "K!");

  HMENU user = CreateMenu();
  EXPECT_TRUE(InsertMenu(bar, 3, MF_BYPOSITION | MF_POPUP, user, "Tools"));
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(GetSubMenu(bar, 1), user);

  EXPECT_TRUE(DeleteMenu(bar, IDM_EXIT, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuItemCount(exitPopup), 1);

  EXPECT_TRUE(ModifyMenu(bar, IDM_STAYONTOP, MF_BYCOMMAND | MF_STRING, IDM_STAYONTOP, "Renamed"));
  char text[32];
  GetMenuString(bar, IDM_STAYONTOP, text, sizeof text, MF_BYCOMMAND);
  EXPECT_STREQ(text, "Renamed");
  EXPECT_EQ(CheckMenuItem(bar, IDM_STAYONTOP, MF_BYCOMMAND | MF_CHECKED), int(MF_UNCHECKED));
  EXPECT_EQ(CheckMenuItem(bar, IDM_STAYONTOP, MF_BYCOMMAND | MF_UNCHECKED), int(MF_CHECKED));

  // Taking a popup title off destroys its popup; a position past the end does nothing.
  EXPECT_TRUE(DeleteMenu(bar, 1, MF_BYPOSITION));
  EXPECT_EQ(wincore::FindMenuRecord(user), nullptr);
  EXPECT_FALSE(DeleteMenu(bar, 1, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(bar), 1);
}

}  // namespace
