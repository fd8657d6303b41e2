#include "shell/editing_commands.h"

#include <cstring>

#include "dialogs/choose_program_file.h"
#include "dialogs/item_defaults.h"
#include "dialogs/item_dialog.h"
#include "dialogs/menu_dialogs.h"
#include "dialogs/startup_dialog.h"
#include "platform/win/dialogs.h"
#include "platform/win/dos.h"
#include "platform/win/kernel.h"
#include "resources/resource_ids.h"
#include "shell/launcher.h"
#include "shell/shell_values.h"
#include "store/bounded_text.h"
#include "store/editing_operations.h"
#include "store/scratch_buffers.h"
#include "store/tables.h"
#include "values/program_values.h"

namespace {

constexpr int DroppedPathLimit = 126;

// Runs one of the menu dialogs modally, owned by the bar; 1 for OK.
int RunMenuDialog(const char* templateName, DLGPROC dialogProc) {
  auto proc =
      reinterpret_cast<DLGPROC>(MakeProcInstance(reinterpret_cast<FARPROC>(dialogProc), hInst));
  // DialogBox returns only after the dialog has ended, so the procedure instance can be released
  // right after it.
  int result = DialogBox(hInst, templateName, hMainWnd, proc);
  FreeProcInstance(reinterpret_cast<FARPROC>(proc));
  return result;
}

void ShowStringBox(UINT id) {
  char text[256];
  LoadString(hInst, id, text, sizeof text);
  MessageBox(hMainWnd, text, "Kelvanto!", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// The buffer must hold at least 128 bytes. The current drive is restored after the choice,
// whatever its outcome. Cancelling, or a path that cannot be quoted within the buffer, gives 0 and
// an empty string.
int BrowseForProgram(char* buffer) {
  int drive = _getdrive();                 // 1.
  int chosen = ChooseProgramFile(buffer);  // 2.
  _chdrive(drive);                         // 3.
  // A path with blanks is one word of the command line only in quotes.
  if (chosen && !QuotePathWithBlanks(buffer, 128)) chosen = 0;
  if (!chosen) buffer[0] = '\0';  // 4.
  return chosen;                  // 5.
}

void RunEditingCommand(UINT id) {
  switch (id) {
    case IDM_ADDITEM:
      // The index one past the last item marks a new entry.
      CurItem = ItemCount;
      if (OpenItemDialog(hMainWnd, EditCommand) == 1) AddItem(EditCommand, 1);
      break;
    case IDM_ADDMENU:
      if (RunMenuDialog("ADDMENU", ADDMENUDLG) == 1) AddMenu();
      break;
    case IDM_DELETEMENU:
      if (RunMenuDialog("DELMENU", DELMENUDLG) == 1) RemoveMenu();
      break;
    case IDM_EDITMENU:
      if (RunMenuDialog("RENMENU", RENMENUDLG) == 1) RenameMenu();
      break;
    case IDM_SETSTARTUP:
      OpenStartupDialog("");
      break;
    case IDM_RUNPROGRAM:
      if (BrowseForProgram(EditCommand)) LaunchItem(EditCommand, -1);
      break;
    default:
      break;
  }
}

void ChooseItemWithKey(int id, int mode) {
  // Numbers outside the table and empty slots are ignored, which also protects the name lookup
  // below.
  if (id < 0 || id >= ItemSlots || !ItemTable[id]) return;
  if (mode == 1) {
    char format[256];
    char text[256];
    LoadString(hInst, string_ids::DeleteItemQuestion, format, sizeof format);
    FormatText(text, sizeof text, format, ItemTable[id]->szName);
    if (MessageBox(hMainWnd, text, "Kelvanto!", MB_OKCANCEL) != IDCANCEL) RemoveItem(id);
  } else if (mode == 2) {
    EditItem(id);
  }
}

void AcceptDroppedFile(WPARAM wParam) {
  HDROP drop = HDROP(wParam);
  // 1.
  POINT point{};
  DragQueryPoint(drop, &point);
  // 2. Only the first file counts; a path longer than the field would name another file.
  DragQueryFile(drop, 0xFFFF, nullptr, 0);
  bool fits = DragQueryFile(drop, 0, nullptr, 0) <= UINT(DroppedPathLimit);
  char path[DroppedPathLimit + 1];
  DragQueryFile(drop, 0, path, sizeof path);
  DragFinish(drop);
  if (!fits) {
    ShowStringBox(string_ids::DroppedPathTooLong);
    return;
  }
  char preset[sizeof PresetProgram];
  CopyText(preset, sizeof preset, path);
  if (std::strchr(path, '"') != nullptr) {
    ShowStringBox(string_ids::DroppedPathHasQuote);
    return;
  }
  // A quoted path that no longer fits stays unquoted: its blanks are then read as the longest
  // run of words that names a program.
  QuotePathWithBlanks(preset, sizeof preset);

  // 3. On "K!".
  if (point.x < CommandTitleWidth) {
    OpenStartupDialog(preset);
    return;
  }
  // 4. On a menu title, both boundaries excluded.
  for (int slot = 0; slot < MenuSlots; ++slot) {
    const MENUREC& menu = MenuTable[slot];
    if (menu.bInUse == 0 || !(menu.xLeft < point.x && point.x < menu.xRight)) continue;
    if (slot >= MenuCount) return;
    CopyText(PresetProgram, sizeof PresetProgram, preset);
    CurMenu = slot;
    CurItem = ItemCount;
    if (OpenItemDialog(hMainWnd, EditCommand) == 1) AddItem(EditCommand, 0);
    return;
  }
}
