#include "infobar/setup_dlg_proc.h"

#include <cstdio>

#include "dialogs/center_dialog.h"
#include "infobar/infobar_dlg_proc.h"
#include "infobar/infobar_values.h"
#include "infobar/setup_rules.h"
#include "infobar/window_sampling.h"
#include "platform/win/dialogs.h"
#include "resources/resource_ids.h"
#include "store/editing_operations.h"
#include "store/tables.h"
#include "values/program_values.h"

int CurWindow = 0;

namespace {

using namespace setup_ids;

constexpr DWORD SetupHelpContext = 2;
// The warning point's edit is read up to this many characters.
constexpr int WarningTextSize = 127;

// What the dialog changes live, as it was when the dialog opened; Cancel puts it back.
SetupSnapshot openedWith;

std::int16_t& TypeOfShownWindow() {
  return Settings.Slots[FirstGaugeSlot + CurWindow].nType;
}

// The shown window takes the Type list's selection; with none it keeps its type.
void TakeTypeSelection(HWND dialog) {
  LRESULT selection = SendDlgItemMessage(dialog, IdTypeList, CB_GETCURSEL, 0, 0);
  TypeOfShownWindow() = TypeOfListEntry(selection, TypeOfShownWindow());
}

void ShowTypeOfWindow(HWND dialog) {
  // A stored code the list does not hold selects nothing.
  SendDlgItemMessage(dialog, IdTypeList, CB_SETCURSEL, WPARAM(TypeListEntryOf(TypeOfShownWindow())),
                     0);
}

void AddAtEnd(HWND dialog, int id, const char* text) {
  SendDlgItemMessage(dialog, id, CB_INSERTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(text));
}

void InitDialog(HWND dialog) {
  openedWith.Take();
  // 1.
  CurWindow = 0;
  // 2.
  CenterDialog(dialog);
  // 3. The Type list.
  for (const char* name : GaugeTypeNames) AddAtEnd(dialog, IdTypeList, name);
  ShowTypeOfWindow(dialog);
  // 4. The Window list "3" to "8".
  for (int k = 0; k < GaugeCount; ++k) {
    char text[8];
    std::snprintf(text, sizeof text, "%d", k + 3);
    AddAtEnd(dialog, IdWindowList, text);
  }
  SendDlgItemMessage(dialog, IdWindowList, CB_SETCURSEL, WPARAM(CurWindow), 0);
  // 5. and 6. Colour and format.
  CheckRadioButton(dialog, IdGreen, IdBlue, IdGreen + Settings.fBlue);
  CheckRadioButton(dialog, IdMb, IdPercent, IdMb + Settings.fPercent);
  // 7. The warning point.
  char warning[16];
  std::snprintf(warning, sizeof warning, "%d", int(Settings.nWarning));
  SetDlgItemText(dialog, IdWarning, warning);
  // 8. The unit, set only here.
  SetDlgItemText(dialog, IdWarningUnit, WarningUnitText(Settings.fPercent));
  // 9.
  CheckDlgButton(dialog, IdSort, Settings.fSort != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void WindowListChanged(HWND dialog) {
  TakeTypeSelection(dialog);
  LRESULT chosen = SendDlgItemMessage(dialog, IdWindowList, CB_GETCURSEL, 0, 0);
  if (chosen >= 0 && chosen < GaugeCount) CurWindow = int(chosen);
  ShowTypeOfWindow(dialog);
}

void Ok(HWND dialog) {
  // The dialog's choices go onto the store as it is now, when another program changed it.
  TakeTypeSelection(dialog);
  SetupSnapshot chosen;
  chosen.Take();
  WORD sort = IsDlgButtonChecked(dialog, IdSort) != 0 ? 1 : 0;
  char warning[WarningTextSize];
  GetDlgItemText(dialog, IdWarning, warning, sizeof warning);
  ChangeMenus([&](bool tookUp) {
    if (tookUp) chosen.Restore();
    // 1. to 3.
    Settings.fSort = sort;
    Settings.nWarning = ParseWarningPoint(warning);
    return true;
  });
  // 4. to 7.: saved and built by ChangeMenus, then the strip.
  LayoutGauges();
  SampleResources();
  EndDialog(dialog, 1);
}

void Cancel(HWND dialog) {
  // The store file is not read again: a load that fails would put defaults in place of every
  // table. The copy taken at opening gives the same result whenever file and memory agree.
  openedWith.Restore();
  EndDialog(dialog, 1);
}

}  // namespace

BOOL SetupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    InitDialog(dialog);
    // The focus goes to the first tab stop.
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;

  switch (int(wParam)) {
    case IdWindowList:
      if (HIWORD(DWORD(lParam)) == CBN_SELCHANGE) WindowListChanged(dialog);
      return FALSE;
    case IdMb:
      Settings.fPercent = 0;
      return FALSE;
    case IdPercent:
      Settings.fPercent = 1;
      return FALSE;
    case IdGreen:
      Settings.fBlue = 0;
      return FALSE;
    case IdBlue:
      Settings.fBlue = 1;
      return FALSE;
    case IdHelp:
      WinHelp(dialog, "KELVANTO.HLP", HELP_CONTEXT, SetupHelpContext);
      return FALSE;
    case IdOk:
      Ok(dialog);
      return TRUE;
    case IdCancel:
      Cancel(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}

void RunSetupDialog(HWND owner) {
  DialogBox(hInst, "SETUP_KV", owner, SetupDlgProc);
}
