/*
 * Fits the bar, the InfoBar and two menu labels to the settings. ShowInfoBar ends in PlaceBar
 * because showing or hiding the InfoBar changes the bar's height.
 */
#include "shell/bar_placement.h"

#include "infobar/infobar_values.h"
#include "platform/win/user.h"
#include "resources/resource_ids.h"
#include "shell/shell_values.h"
#include "store/tables.h"
#include "values/program_values.h"

namespace {

void Relabel(UINT command, UINT stringId) {
  char text[256];
  LoadString(hInst, stringId, text, sizeof text);
  // The command is given twice: to find the entry, and as its new id, so that it keeps it.
  ModifyMenu(hMenuBar, command, MF_BYCOMMAND | MF_STRING, command, text);
}

}  // namespace

void PlaceBar() {
  int h = MenuHeight + 2;
  if (Settings.fInfoBar != 0) h += InfoBarHeight;

  int infoBarY;
  if (Settings.fAtBottom == 0) {
    MoveWindow(hMainWnd, 0, 0, ScreenWidth, h, TRUE);
    // The label names the place the command would move the bar to, not the present one.
    Relabel(IDM_MENUATBOTTOM, string_ids::MenuAtBottom);
    infoBarY = MenuHeight + 2;
  } else {
    MoveWindow(hMainWnd, 0, ScreenHeight - h, ScreenWidth, h, TRUE);
    Relabel(IDM_MENUATBOTTOM, string_ids::MenuAtTop);
    // The same offset inside the bar as at the top: ScreenHeight - h + MenuHeight + 2 when the
    // InfoBar is on.
    infoBarY = ScreenHeight - InfoBarHeight;
  }

  DrawMenuBar(hMainWnd);
  if (hInfoBar != 0) MoveWindow(hInfoBar, 0, infoBarY, ScreenWidth, InfoBarHeight, TRUE);
}

void ShowInfoBar() {
  UINT label;
  if (Settings.fInfoBar == 1) {
    if (hInfoBar != 0) ShowWindow(hInfoBar, SW_SHOW);
    label = string_ids::InfoBarOff;
  } else {
    if (hInfoBar != 0) ShowWindow(hInfoBar, SW_HIDE);
    label = string_ids::InfoBarOn;
  }
  Relabel(IDM_INFOBAR, label);
  DrawMenuBar(hMainWnd);
  PlaceBar();
}
