#include "shell/store_take_up.h"

#include "infobar/infobar_dlg_proc.h"
#include "infobar/infobar_values.h"
#include "infobar/window_sampling.h"
#include "platform/win/dialogs.h"
#include "platform/win/user.h"
#include "resources/resource_ids.h"
#include "shell/bar_placement.h"
#include "shell/menu_bar.h"
#include "shell/shell_values.h"
#include "store/editing_operations.h"
#include "store/found_again.h"
#include "store/store_change.h"
#include "store/store_file.h"
#include "store/store_watch.h"
#include "store/tables.h"
#include "values/program_values.h"

void TakeUpStore() {
  RebuildMenus();
  CheckMenuItem(hMenuBar, IDM_STAYONTOP, Settings.fOnTop != 0 ? MF_CHECKED : MF_UNCHECKED);
  SetWindowPos(hMainWnd, Settings.fOnTop != 0 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE);
  ShowInfoBar();
  if (hInfoBar != 0) {
    LayoutGauges();
    SampleResources();
  }
  DrawMenuBar(hMainWnd);
}

namespace {

bool menuOpen = false;

}  // namespace

bool BarTakesChanges() {
  return !menuOpen && hMainWnd != 0 && IsWindowEnabled(hMainWnd);
}

void WatchStore() {
  if (!BarTakesChanges()) return;
  switch (RetryPendingSave()) {
    case PendingSave::StillPending:
      // Taking a change up now would drop the one that waits to be saved.
      return;
    case PendingSave::TakenUpInstead:
      TellMenusChanged();
      return;
    case PendingSave::None:
    case PendingSave::Made:
      break;
  }
  TakeUpChangedStore();
}

void FollowMenuLoop(HWND bar, bool open) {
  menuOpen = open;
  // Posted, so that it comes after the command the popup chose, with the ids it was chosen by.
  if (!open) PostMessage(bar, WM_TIMER, IDT_STOREWATCH, 0);
}
