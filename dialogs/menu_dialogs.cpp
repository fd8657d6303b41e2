/*
 * Handles three modal dialogs: naming a new menu, picking a menu to delete, and picking one and
 * giving it a new name. On OK each copies its fields into the shared scratch buffers and ends with
 * 1; on Cancel it ends with 0 and leaves those buffers as they were. The menu table itself is not
 * changed here, so the code that runs a dialog has to act on the buffers after a result of 1.
 */
#include "dialogs/menu_dialogs.h"

#include "dialogs/center_dialog.h"
#include "dialogs/menu_list.h"
#include "platform/win/dialogs.h"
#include "resources/resource_ids.h"
#include "store/scratch_buffers.h"

namespace {

using namespace menu_ids;
constexpr int NameLimit = 39;  // what EditMenuName and EditItemName hold

// OK needs a name: enabled exactly while the field is not empty.
void EnableOkByName(HWND dialog, int nameId) {
  HWND field = GetDlgItem(dialog, nameId);
  EnableWindow(GetDlgItem(dialog, IdOk), SendMessage(field, WM_GETTEXTLENGTH, 0, 0) > 0);
}

// Cancel, and Escape and the close box, which arrive as IDCANCEL, end with 0; any other command
// is not the dialog's.
BOOL CancelOrPass(HWND dialog, WPARAM id) {
  if (id != IdCancel && id != IDCANCEL) return FALSE;
  EndDialog(dialog, 0);
  return TRUE;
}

// OK, once the buffers hold what it hands over.
BOOL EndWithOk(HWND dialog) {
  EndDialog(dialog, 1);
  return TRUE;
}

}  // namespace

BOOL ADDMENUDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CenterDialog(dialog);
      // The field starts empty, so OK starts disabled; the first typed character brings a command
      // from the field that enables it.
      EnableWindow(GetDlgItem(dialog, IdOk), FALSE);
      SendDlgItemMessage(dialog, IdName, EM_LIMITTEXT, NameLimit, 0);
      SetFocus(GetDlgItem(dialog, IdName));
      // FALSE keeps the focus set above; TRUE would let the dialog manager move it to the first
      // control.
      return FALSE;
    case WM_COMMAND:
      if (wParam == IdName) {
        EnableOkByName(dialog, IdName);
        return TRUE;
      }
      if (wParam == IdOk) {
        GetDlgItemText(dialog, IdName, EditMenuName, sizeof EditMenuName);
        return EndWithOk(dialog);
      }
      return CancelOrPass(dialog, wParam);
    default:
      return FALSE;
  }
}

BOOL DELMENUDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CenterDialog(dialog);
      FillMenuList(dialog, IdList);
      // Selects the first menu so that OK has a choice to hand over. With an empty list nothing
      // gets selected, and OK then ends with 1 but with slot -1 and an empty name.
      SendDlgItemMessage(dialog, IdList, CB_SETCURSEL, 0, 0);
      SetFocus(GetDlgItem(dialog, IdList));
      return FALSE;
    case WM_COMMAND:
      if (wParam == IdOk) {
        EditMenuSlot = ChosenMenu(dialog, IdList, EditMenuName, sizeof EditMenuName);
        return EndWithOk(dialog);
      }
      return CancelOrPass(dialog, wParam);
    default:
      return FALSE;
  }
}

BOOL RENMENUDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CenterDialog(dialog);
      EnableWindow(GetDlgItem(dialog, IdOk), FALSE);
      FillMenuList(dialog, IdList);
      SendDlgItemMessage(dialog, IdList, CB_SETCURSEL, 0, 0);
      SendDlgItemMessage(dialog, IdNewName, EM_LIMITTEXT, NameLimit, 0);
      SetFocus(GetDlgItem(dialog, IdNewName));
      return FALSE;
    case WM_COMMAND:
      if (wParam == IdNewName) {
        EnableOkByName(dialog, IdNewName);
        return TRUE;
      }
      if (wParam == IdOk) {
        // The new name travels in EditItemName because EditMenuName takes the old title on the
        // next line.
        GetDlgItemText(dialog, IdNewName, EditItemName, sizeof EditItemName);
        EditMenuSlot = ChosenMenu(dialog, IdList, EditMenuName, sizeof EditMenuName);
        return EndWithOk(dialog);
      }
      return CancelOrPass(dialog, wParam);
    default:
      return FALSE;
  }
}
