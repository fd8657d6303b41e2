/*
 * Carries out a command chosen by its id. The three switches flip a setting inside ChangeStore and
 * bring the windows in line within the same callback; ending the session or the bar asks first;
 * the other commands are handed to dialogs, the editing commands or the help.
 */
#include "shell/bar_commands.h"

#include "dialogs/about_box.h"
#include "infobar/setup_dlg_proc.h"
#include "platform/win/user.h"
#include "resources/resource_ids.h"
#include "shell/bar_placement.h"
#include "shell/editing_commands.h"
#include "shell/shell_values.h"
#include "store/store_change.h"
#include "store/tables.h"
#include "values/program_values.h"

namespace {

// Any nonzero flag counts as on, so 2 turns into 0. The result is 0 or 1, which the tests for
// exactly 1 here and in ShowInfoBar need.
WORD Toggled(WORD flag) {
  return flag == 0 ? 1 : 0;
}

// A setting is turned on the store as it is now, when another program changed it.
void ToggleStayOnTop(HWND window) {
  ChangeStore([window](bool) {
    Settings.fOnTop = Toggled(Settings.fOnTop);
    CheckMenuItem(hMenuBar, IDM_STAYONTOP, Settings.fOnTop == 1 ? MF_CHECKED : MF_UNCHECKED);
    // The zeros are no position or size: the two SWP flags have them ignored, and only the
    // stacking changes.
    SetWindowPos(window, Settings.fOnTop == 1 ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE);
    UpdateWindow(window);
    return true;
  });
}

void ToggleMenuAtBottom() {
  ChangeStore([](bool) {
    Settings.fAtBottom = Toggled(Settings.fAtBottom);
    // PlaceBar reads the flag, so the flip has to come first.
    PlaceBar();
    return true;
  });
}

void ToggleInfoBar() {
  ChangeStore([](bool) {
    Settings.fInfoBar = Toggled(Settings.fInfoBar);
    // ShowInfoBar also calls PlaceBar, as the bar's height depends on this flag.
    ShowInfoBar();
    return true;
  });
}

bool Confirmed(UINT textId) {
  char text[256];
  LoadString(hInst, textId, text, sizeof text);
  return MessageBox(hMainWnd, text, "Kelvanto!", MB_YESNO | MB_ICONEXCLAMATION) != IDNO;
}

void EndSessionAfterConfirmation(UINT textId, DWORD returnCode) {
  if (Confirmed(textId)) ExitWindows(returnCode, 0);
}

}  // namespace

void RunBarCommand(HWND window, UINT id) {
  switch (id) {
    case IDM_STAYONTOP:
      ToggleStayOnTop(window);
      break;
    case IDM_MENUATBOTTOM:
      ToggleMenuAtBottom();
      break;
    case IDM_INFOBAR:
      ToggleInfoBar();
      break;
    case IDM_EXITWINDOWS:
      EndSessionAfterConfirmation(string_ids::EndSessionQuestion, 0);
      break;
    case IDM_RESTARTWINDOWS:
      EndSessionAfterConfirmation(string_ids::RestartQuestion, EW_RESTARTWINDOWS);
      break;
    case IDM_REBOOT:
      EndSessionAfterConfirmation(string_ids::RebootQuestion, EW_REBOOTSYSTEM);
      break;
    case IDM_EXIT:
      // Sent, not posted: the window's own handling of WM_CLOSE has run when this returns.
      if (Confirmed(string_ids::ExitQuestion)) SendMessage(window, WM_CLOSE, 0, 0);
      break;
    case IDM_SETUP:
      RunSetupDialog(window);
      break;
    case IDM_ABOUT:
      OpenAboutBox(window);
      break;
    case IDM_ADDITEM:
    case IDM_ADDMENU:
    case IDM_DELETEMENU:
    case IDM_EDITMENU:
    case IDM_SETSTARTUP:
    case IDM_RUNPROGRAM:
      RunEditingCommand(id);
      break;
    case IDM_HELP:
      WinHelp(window, "KELVANTO.HLP", HELP_INDEX, 0);
      break;
    default:
      break;
  }
}
