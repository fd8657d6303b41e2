/*
 * Receives the bar window's messages and hands them to the functions that do the work. Creation
 * builds the bar and starts the tick that watches the store; a command goes either to an item or
 * to the bar's own commands. Closing takes down titles, strip and window in that order, and the
 * WM_DESTROY this causes ends the message loop.
 */
#include "shell/menu_wnd_proc.h"

#include "infobar/infobar_dlg_proc.h"
#include "infobar/infobar_values.h"
#include "infobar/window_sampling.h"
#include "platform/win/user.h"
#include "resources/resource_ids.h"
#include "shell/bar_commands.h"
#include "shell/bar_placement.h"
#include "shell/editing_commands.h"
#include "shell/installs_follower.h"
#include "shell/launcher.h"
#include "shell/menu_bar.h"
#include "shell/set_up_bar.h"
#include "shell/shell_values.h"
#include "shell/store_take_up.h"
#include "store/tables.h"
#include "values/program_values.h"

namespace {

// The high bit tells that the key is down, the low bit that it was pressed since the previous
// query.
constexpr int PressedSinceLastQuery = 0x8001;

void ChooseItem(UINT id) {
  // Shift is asked first, so it wins over Ctrl when both match.
  if (GetAsyncKeyState(VK_SHIFT) == PressedSinceLastQuery) {
    ChooseItemWithKey(int(id), 1);
  } else if (GetAsyncKeyState(VK_CONTROL) == PressedSinceLastQuery) {
    ChooseItemWithKey(int(id), 2);
  } else {
    LaunchItem(ItemTable[id]->szCommand, int(id));
  }
}

void CloseBar(HWND window) {
  // As the session's shell the bar stays open.
  if (ShellMode == 1) return;
  DestroyMenuBar(MenuCount);
  if (hInfoBar != 0) DestroyWindow(hInfoBar);
  DestroyWindow(window);
}

// The screen changed size, turned or gained or lost a monitor: the bar takes the metrics again
// and lies across the screen as it is now, its gauges laid out as Setup's OK does.
void FollowDisplayChange() {
  ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
  ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
  PlaceBar();
  if (hInfoBar != 0) {
    LayoutGauges();
    SampleResources();
  }
}

void FreeEveryItemRecord() {
  for (auto& entry : ItemTable) entry.reset();
}

}  // namespace

LRESULT MENUWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Set before SetUpBar, which measures the titles with hMainWnd while CreateWindow has not
      // yet returned.
      hMainWnd = window;
      SetUpBar(window);
      SetTimer(window, IDT_STOREWATCH, StoreWatchMilliseconds, nullptr);
      return 0;

    case WM_TIMER:
      if (wParam == IDT_STOREWATCH) WatchStore();
      return 0;

    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
      FollowMenuLoop(window, message == WM_ENTERMENULOOP);
      return 0;

    case WM_DESTROY:
      KillTimer(window, IDT_STOREWATCH);
      FreeEveryItemRecord();
      PostQuitMessage(0);
      return 0;

    case WM_CLOSE:
      // Not left to DefWindowProc, which would destroy the window even where CloseBar refuses.
      CloseBar(window);
      return 0;

    case WM_ENDSESSION:
      return 0;

    case WM_COMMAND: {
      UINT id = wParam;
      // An id below ItemCount always names a record: the bar places only records held.
      if (ItemCount > 0 && id < UINT(ItemCount) && ItemTable[id]) {
        ChooseItem(id);
      } else {
        RunBarCommand(window, id);
      }
      return 0;
    }

    case WM_DISPLAYCHANGE:
      FollowDisplayChange();
      return 0;

    case WM_DROPFILES:
      AcceptDroppedFile(wParam);
      return 0;

    case WM_INSTALLSCHANGED:
      // The result tells the sender whether to ask again.
      return FollowInstalledApplications();

    default:
      return DefWindowProc(window, message, wParam, lParam);
  }
}
