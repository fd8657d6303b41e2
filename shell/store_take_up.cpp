#include "shell/store_take_up.h"

#include "infobar/infobar_dlg_proc.h"
#include "infobar/infobar_values.h"
#include "infobar/window_sampling.h"
#include "platform/win/user.h"
#include "resources/resource_ids.h"
#include "shell/bar_placement.h"
#include "shell/menu_bar.h"
#include "shell/shell_values.h"
#include "store/store_file.h"
#include "store/tables.h"
#include "values/program_values.h"

void TakeUpStore() {
  DestroyMenuBar(MenuCount);
  LoadStore();
  BuildMenuBar();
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
