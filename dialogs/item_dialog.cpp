#include "dialogs/item_dialog.h"

#include <string>

#include "dialogs/center_dialog.h"
#include "dialogs/choose_program_file.h"
#include "dialogs/item_defaults.h"
#include "dialogs/menu_list.h"
#include "platform/win/dialogs.h"
#include "platform/win/dos.h"
#include "platform/win/kernel.h"
#include "resources/resource_ids.h"
#include "store/bounded_text.h"
#include "store/editing_operations.h"
#include "store/found_again.h"
#include "store/scratch_buffers.h"
#include "store/tables.h"
#include "values/program_values.h"

namespace {

using namespace item_ids;

constexpr int NameLimit = 39;
constexpr int PathLimit = 99;

// In edit mode: the name field still shows the record's whole name, so OK keeps it whole even
// where it is longer than the scratch buffer holds.
bool NameUntouched = false;

std::string FieldText(HWND dialog, int id) {
  HWND field = GetDlgItem(dialog, id);
  std::string text(std::size_t(SendMessage(field, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
  text.resize(std::size_t(GetWindowText(field, text.data(), int(text.size()))));
  return text;
}

void ShowDefaults(HWND dialog, const char* path, bool upperDrive) {
  ItemDefaults defaults = DeriveItemDefaults(path);
  SetDlgItemText(dialog, IdName, defaults.name.c_str());
  if (upperDrive) UpperCaseDriveLetter(defaults.workPath.data());
  SetDlgItemText(dialog, IdWorkPath, defaults.workPath.c_str());
}

void FillAndSelectMenu(HWND dialog) {
  FillMenuList(dialog, IdMenu);
  // CurMenu is a slot; the list holds only the menus it offers.
  SendDlgItemMessage(dialog, IdMenu, CB_SETCURSEL,
                     WPARAM(ListPositionOfSlot(dialog, IdMenu, CurMenu)), 0);
  SetFocus(GetDlgItem(dialog, IdName));
}

void OpenInAddMode(HWND dialog) {
  CenterDialog(dialog);
  EnableWindow(GetDlgItem(dialog, IdOk), FALSE);
  // A path from a drop or the browser keeps its case: only its drive letter is upper-cased.
  UpperCaseDriveLetter(PresetProgram);
  SetDlgItemText(dialog, IdProgram, PresetProgram);
  ShowDefaults(dialog, PresetProgram, true);
  SetWindowText(dialog, "Kelvanto! -- Add Item");
  CheckRadioButton(dialog, IdNormal, IdMinimized, IdNormal);
  ChosenShow = 0;
  FillAndSelectMenu(dialog);
}

void OpenInEditMode(HWND dialog) {
  const ITEMREC& item = *ItemTable[CurItem];
  CenterDialog(dialog);
  SetWindowText(dialog, "Kelvanto! -- Edit Item");
  // Shown with their drive letters upper-cased and otherwise in their case; the record changes
  // only at OK.
  char command[CommandSize];
  CopyText(command, sizeof command, item.szCommand);
  UpperCaseDriveLetter(command);
  SetDlgItemText(dialog, IdProgram, command);
  char workDir[WorkDirSize];
  CopyText(workDir, sizeof workDir, item.szWorkDir);
  UpperCaseDriveLetter(workDir);
  SetDlgItemText(dialog, IdWorkPath, workDir);
  SetDlgItemText(dialog, IdName, item.szName);
  if (item.bShow <= 2) CheckRadioButton(dialog, IdNormal, IdMinimized, IdNormal + item.bShow);
  ChosenShow = item.bShow;
  CurMenu = item.bMenu;
  FillAndSelectMenu(dialog);
}

// A path longer than its field is refused rather than cut into one naming another file.
bool FieldFits(HWND dialog, int id, UINT message) {
  if (int(FieldText(dialog, id).size()) <= PathLimit) return true;
  char text[256];
  LoadString(hInst, message, text, sizeof text);
  MessageBox(dialog, text, "Kelvanto!", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

// In edit mode, a store another program changed meanwhile is taken up after OK: the edited
// record and the chosen menu are then the ones that match them. False, with the user told, when
// one is gone.
bool FoundAgain(bool tookUp, const RecordMark& edited, const std::string& menuTitle) {
  if (!tookUp) return true;
  CurItem = FindRecordAgain(edited, CurItem);
  if (CurItem >= 0 && EditMenuSlot >= 0) {
    EditMenuSlot = FindMenuAgain(EditMenuSlot, menuTitle.c_str());
    if (EditMenuSlot < 0) CurItem = -1;
  }
  if (CurItem >= 0) return true;
  TellMenusChanged();
  return false;
}

void Browse(HWND dialog) {
  if (!ChooseProgramFile(PresetProgram)) return;
  // A path with blanks enters the field quoted; one that then no longer fits is no choice.
  if (!QuotePathWithBlanks(PresetProgram, sizeof PresetProgram)) return;
  SetDlgItemText(dialog, IdProgram, PresetProgram);
  ShowDefaults(dialog, PresetProgram, false);
}

}  // namespace

void ItemDialogOk(HWND dialog) {
  std::string name = FieldText(dialog, IdName);
  CopyText(EditProgram, PathLimit + 1, FieldText(dialog, IdProgram).c_str());
  CopyText(EditItemName, NameLimit + 1, name.c_str());
  EditMenuSlot = ChosenMenu(dialog, IdMenu, EditMenuName, NameLimit + 1);
  NameUntouched = EditMode == 1 && name == ItemTable[CurItem]->szName;
}

BOOL DLGITEMDEFINITION(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SendDlgItemMessage(dialog, IdName, EM_LIMITTEXT, NameLimit, 0);
      if (EditMode == 1) {
        OpenInEditMode(dialog);
      } else {
        OpenInAddMode(dialog);
      }
      return FALSE;

    case WM_COMMAND:
      switch (wParam) {
        case IdName:
          EnableWindow(GetDlgItem(dialog, IdOk),
                       SendDlgItemMessage(dialog, IdName, WM_GETTEXTLENGTH, 0, 0) > 0);
          return TRUE;
        case IdOk: {
          if (!FieldFits(dialog, IdProgram, string_ids::ProgramTooLong) ||
              !FieldFits(dialog, IdWorkPath, string_ids::WorkPathTooLong)) {
            return TRUE;
          }
          ItemDialogOk(dialog);
          CopyText(EditWorkDir, sizeof EditWorkDir, FieldText(dialog, IdWorkPath).c_str());
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IdCancel:
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case IdHelp:
          WinHelp(dialog, "KELVANTO.HLP", HELP_CONTEXT, 95);
          return TRUE;
        case IdBrowse:
          Browse(dialog);
          return TRUE;
        case IdNormal:
        case IdMaximized:
        case IdMinimized:
          ChosenShow = int(wParam) - IdNormal;
          return TRUE;
        default:
          return FALSE;
      }

    default:
      return FALSE;
  }
}

int OpenItemDialog(HWND owner, char* buffer) {
  auto proc = reinterpret_cast<DLGPROC>(
      MakeProcInstance(reinterpret_cast<FARPROC>(DLGITEMDEFINITION), hInst));
  int result = DialogBoxParam(hInst, "ADDITEM1", owner, proc, 0);
  FreeProcInstance(reinterpret_cast<FARPROC>(proc));
  if (result == 1) {
    CopyText(buffer, PathLimit + 1, EditProgram);
  } else {
    buffer[0] = '\0';
  }
  EditMode = 0;
  return result;
}

int EditItem(int index) {
  // 1.
  EditMode = 1;
  CurItem = index;
  CopyText(EditItemName, sizeof EditItemName, ItemTable[index]->szName);
  // 2.
  if (OpenItemDialog(hMainWnd, EditCommand) != 1) return 0;  // 3.
  RecordMark edited = MarkRecord(CurItem);
  // The chosen menu by its whole title, which EditMenuName may hold only in part.
  std::string menuTitle =
      EditMenuSlot >= 0 && EditMenuSlot < MenuSlots ? MenuTable[EditMenuSlot].szName : "";
  // 4. and 5., on the record found again when the store was changed meanwhile.
  return ChangeMenus([&](bool tookUp) {
    if (!FoundAgain(tookUp, edited, menuTitle)) return false;
    ITEMREC& item = *ItemTable[CurItem];
    CopyText(item.szWorkDir, PathLimit + 1, EditWorkDir);
    item.bShow = BYTE(ChosenShow);
    // No menu chosen keeps the item where it is.
    if (EditMenuSlot >= 0) item.bMenu = BYTE(EditMenuSlot);
    if (!NameUntouched) CopyText(item.szName, ItemNameSize, EditItemName);
    CopyText(item.szCommand, CommandSize, EditCommand);
    return true;
  });
}
