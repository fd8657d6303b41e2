/*
 * Edits the startup commands, each standing in the list box as one line that joins a command and
 * its window state. Opening fills the box from Settings; Add and Delete change just the box, so
 * Cancel leaves the store as it was. Save splits the lines again into a file-wide copy, and
 * OpenStartupDialog puts that copy into Settings once the dialog has ended with 1. EditProgram
 * carries one line at a time through these steps.
 */
#include "dialogs/startup_dialog.h"

#include <cstring>
#include <string>

#include "dialogs/center_dialog.h"
#include "dialogs/choose_program_file.h"
#include "dialogs/item_defaults.h"
#include "dialogs/startup_lines.h"
#include "platform/win/dialogs.h"
#include "platform/win/kernel.h"
#include "resources/resource_ids.h"
#include "store/bounded_text.h"
#include "store/scratch_buffers.h"
#include "store/store_change.h"
#include "store/tables.h"
#include "values/program_values.h"

namespace {

using namespace startup_ids;

// The lines in the list box.
int StartupLineCount = 0;

void Enable(HWND dialog, int id, bool enable) {
  EnableWindow(GetDlgItem(dialog, id), enable ? TRUE : FALSE);
}

std::string FieldText(HWND dialog, int id) {
  HWND field = GetDlgItem(dialog, id);
  // The extra byte is for the NUL that GetWindowText writes; the second resize drops it again, so
  // a text of 5 characters is read into 6 bytes and returned as 5.
  std::string text(std::size_t(SendMessage(field, WM_GETTEXTLENGTH, 0, 0)) + 1, '\0');
  text.resize(std::size_t(GetWindowText(field, text.data(), int(text.size()))));
  return text;
}

// The field shows no more than it takes, so what is added is what the user sees.
void ShowInCommandField(HWND dialog, const char* command) {
  char shown[StartupCommandLimit + 1];
  CopyText(shown, sizeof shown, command);
  SetDlgItemText(dialog, IdCommand, shown);
}

int ListCount(HWND dialog) {
  return int(SendDlgItemMessage(dialog, IdList, LB_GETCOUNT, 0, 0));
}

void Open(HWND dialog) {
  CenterDialog(dialog);
  Enable(dialog, IdAdd, PresetStartup[0] != '\0');
  Enable(dialog, IdDelete, false);
  SendDlgItemMessage(dialog, IdCommand, EM_LIMITTEXT, StartupCommandLimit, 0);
  ShowInCommandField(dialog, PresetStartup);
  int added = 0;
  // The first empty command ends the stored list, so reading stops there or when every slot has
  // been shown.
  for (; added < StartupLines && Settings.szStartup[added][0] != '\0'; ++added) {
    MakeStartupLine(EditProgram, Settings.szStartup[added], Settings.wStartupShow[added]);
    SendDlgItemMessage(dialog, IdList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(EditProgram));
  }
  StartupLineCount = added;
  SetFocus(GetDlgItem(dialog, IdCommand));
  CheckRadioButton(dialog, IdMinimized, IdNormal, IdMinimized);
}

void Add(HWND dialog) {
  if (StartupLineCount >= StartupLines) {
    char text[256];
    LoadString(hInst, string_ids::TenStartupCommandsMaximum, text, sizeof text);
    MessageBox(dialog, text, "Kelvanto!", MB_OK);
    return;
  }
  char command[StartupCommandLimit + 1];
  CopyText(command, sizeof command, FieldText(dialog, IdCommand).c_str());
  // An empty line would end the stored list there.
  if (command[0] == '\0') return;
  WORD show = IsDlgButtonChecked(dialog, IdNormal) == BST_CHECKED ? StartupShowNormal
                                                                  : StartupShowMinimized;
  MakeStartupLine(EditProgram, command, show);
  SendDlgItemMessage(dialog, IdList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(EditProgram));
  ++StartupLineCount;
}

void Delete(HWND dialog) {
  LRESULT selected = SendDlgItemMessage(dialog, IdList, LB_GETCURSEL, 0, 0);
  // Delete can be enabled with no line selected, since removing a line clears the selection; the
  // click then does nothing.
  if (selected == LB_ERR) return;
  SendDlgItemMessage(dialog, IdList, LB_DELETESTRING, WPARAM(selected), 0);
  StartupLineCount = ListCount(dialog);
  if (StartupLineCount == 0) Enable(dialog, IdDelete, false);
}

void Browse(HWND dialog) {
  if (!ChooseProgramFile(EditProgram)) return;
  // A path with blanks is one word of the command line only in quotes.
  if (!QuotePathWithBlanks(EditProgram, sizeof EditProgram)) return;
  ShowInCommandField(dialog, EditProgram);
}

// The list as the dialog saved it, put into the store after the dialog closes.
struct SavedList {
  char lines[StartupLines][StartupLineSize];
  WORD shows[StartupLines];
};
// Save fills this before the dialog ends with 1, and it is read only after that result.
SavedList saved{};

// Goes through every slot, not just the used ones: with three lines in the box, slots 0 to 2 get
// their command and show word, while the later ones get an empty command and keep the show word
// they have in Settings.
void Save(HWND dialog) {
  StartupLineCount = ListCount(dialog);
  for (int i = 0; i < StartupLines; ++i) {
    // LB_GETTEXT is given no buffer size, so the length must be tested before it; a length equal
    // to the buffer's size is refused because the NUL would not fit.
    bool filled = i < StartupLineCount &&
                  SendDlgItemMessage(dialog, IdList, LB_GETTEXTLEN, WPARAM(i), 0) <
                      LRESULT(sizeof EditProgram) &&
                  SendDlgItemMessage(dialog, IdList, LB_GETTEXT, WPARAM(i),
                                     reinterpret_cast<LPARAM>(EditProgram)) != LB_ERR;
    saved.shows[i] = Settings.wStartupShow[i];
    if (filled) {
      saved.shows[i] = StartupLineShow(EditProgram);
      StartupLineCommand(EditProgram, saved.lines[i], StartupLineSize);
    } else {
      saved.lines[i][0] = '\0';
    }
  }
}

}  // namespace

BOOL DLGSETSTARTUP(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Open(dialog);
      // FALSE keeps the focus Open gave to the command field; TRUE would let Windows set it to a
      // control of its own choice.
      return FALSE;

    case WM_COMMAND: {
      WORD code = HIWORD(DWORD(lParam));
      switch (wParam) {
        case IdList:
          if (code == LBN_SETFOCUS) {
            Enable(dialog, IdDelete, ListCount(dialog) > 0);
            Enable(dialog, IdAdd, false);
          }
          return TRUE;
        case IdCommand:
          if (code == EN_SETFOCUS) {
            SendDlgItemMessage(dialog, IdList, LB_SETCURSEL, WPARAM(-1), 0);
            Enable(dialog, IdDelete, false);
          }
          // Runs for each notification from the field, focus included, so Add comes back after a
          // visit to the list if text is there.
          Enable(dialog, IdAdd, SendDlgItemMessage(dialog, IdCommand, WM_GETTEXTLENGTH, 0, 0) > 0);
          return TRUE;
        case IdAdd:
          Add(dialog);
          return TRUE;
        case IdDelete:
          Delete(dialog);
          return TRUE;
        case IdBrowse:
          Browse(dialog);
          return TRUE;
        case IdSave:
          Save(dialog);
          EndDialog(dialog, 1);
          return TRUE;
        case IdCancel:
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        default:
          return FALSE;
      }
    }

    default:
      return FALSE;
  }
}

void OpenStartupDialog(const char* preset) {
  CopyText(PresetStartup, sizeof PresetStartup, preset != nullptr ? preset : "");
  auto proc =
      reinterpret_cast<DLGPROC>(MakeProcInstance(reinterpret_cast<FARPROC>(DLGSETSTARTUP), hInst));
  int result = DialogBox(hInst, "SETSTARTUP", hMainWnd, proc);
  FreeProcInstance(reinterpret_cast<FARPROC>(proc));
  // Cancel gives 0 and a dialog that cannot be made gives -1; neither changes the store.
  if (result != 1) return;
  // The list goes into the store as it is now, when another program changed it.
  ChangeStore([](bool) {
    for (int i = 0; i < StartupLines; ++i) {
      std::memcpy(Settings.szStartup[i], saved.lines[i], StartupLineSize);
      Settings.wStartupShow[i] = saved.shows[i];
    }
    return true;
  });
}
