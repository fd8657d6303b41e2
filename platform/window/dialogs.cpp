// Dialogs made from templates: creation, the modal loop, ending, and access to their controls.
#include <algorithm>
#include <cstring>

#include "platform/win/dialogs.h"
#include "platform/win/resources.h"
#include "platform/window/core_state.h"

using namespace wincore;

namespace {

// Builds dialogs from templates, runs modal ones until they end, and gives access to their
// controls by id. DialogBoxParam and CreateDialog both build through MakeDialog; only the modal
// path goes on into RunModalLoop. They meet in the dialog's WindowRecord: EndDialog sets the ended
// flag and result there, the loop reads them, and DialogWindowProc takes the dialog's own
// procedure from it.
struct DialogUnits {
  int baseWidth = 8;
  int baseHeight = 16;
  // Multiplying first keeps the fraction: with a base width of 8, 3 units give 3 * 8 / 4 = 6
  // pixels, while dividing first would give 0.
  int X(int units) const { return units * baseWidth / 4; }
  int Y(int units) const { return units * baseHeight / 8; }
};

DialogUnits CurrentDialogUnits() {
  DialogUnits units;
  if (Backend* b = State().backend) b->DialogBaseUnits(units.baseWidth, units.baseHeight);
  return units;
}

// Makes the dialog window and its controls, runs WM_INITDIALOG and gives the focus. 0 when the
// template does not exist.
HWND MakeDialog(LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam) {
  const DialogTemplate* tmpl = FindDialogTemplate(templateName);
  if (tmpl == nullptr || proc == nullptr) return 0;
  DialogUnits units = CurrentDialogUnits();
  // WS_VISIBLE is held back so that nothing shows before the controls exist and WM_INITDIALOG has
  // run; RunModalLoop or CreateDialog shows the window later.
  DWORD frameStyle = tmpl->style & ~WS_VISIBLE;
  HWND dialog =
      CreateWindow(DialogClassName, tmpl->caption, frameStyle, units.X(tmpl->x), units.Y(tmpl->y),
                   units.X(tmpl->width), units.Y(tmpl->height), owner, 0, 0, nullptr);
  if (dialog == 0) return 0;
  for (int k = 0; k < tmpl->count; ++k) {
    const DialogControlTemplate& c = tmpl->controls[k];
    HWND control =
        CreateWindow(c.className, c.text, c.style | WS_CHILD, units.X(c.x), units.Y(c.y),
                     units.X(c.width), units.Y(c.height), dialog, HMENU(WORD(c.id)), 0, nullptr);
    // Looked up afresh for each control, and null once the dialog is gone. The first
    // BS_DEFPUSHBUTTON becomes the default; later ones do not replace it.
    WindowRecord* record = FindWindowRecord(dialog);
    if (control != 0 && record != nullptr && record->defaultButton == 0 &&
        UpperName(c.className) == "BUTTON" && (c.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
      record->defaultButton = control;
    }
  }
  WindowRecord* record = FindWindowRecord(dialog);
  // Set only after the controls are made, so WM_INITDIALOG, sent next, finds them all in place.
  record->dialogProc = proc;
  // FALSE means the procedure has placed the focus itself. It may also have destroyed the dialog,
  // hence IsWindow.
  if (SendMessage(dialog, WM_INITDIALOG, 0, initParam) != FALSE && IsWindow(dialog)) {
    if (HWND first = FirstTabStop(dialog)) SetFocus(first);
  }
  return dialog;
}

}  // namespace

namespace wincore {

// The modal loop: the queue and timers keep flowing until the dialog ends, the dialog goes away,
// the program quits or no input can come any more.
int RunModalLoop(HWND dialog, HWND owner, HWND focusBefore) {
  // An owner that was already disabled, as under an outer modal dialog, must stay so afterwards;
  // only one disabled here is enabled again.
  bool ownerWasEnabled = owner != 0 && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, FALSE);
  WindowRecord* record = FindWindowRecord(dialog);
  if (record != nullptr) record->modal = true;
  // EndDialog may have been called during WM_INITDIALOG; such a dialog is never shown here, and
  // the loop stops on its first round.
  if (record != nullptr && !record->dialogEnded) ShowWindow(dialog, SW_SHOW);
  for (;;) {
    // A dispatched message can destroy the dialog, so the record is not kept from one round to the
    // next.
    record = FindWindowRecord(dialog);
    if (record == nullptr || record->dialogEnded) break;
    MSG msg;
    if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        // Posted again so that the message loop outside this one sees the quit too.
        PostQuitMessage(int(msg.wParam));
        break;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
      continue;
    }
    Backend* b = State().backend;
    if (b == nullptr || !b->WaitForEvents(MillisecondsToNextTimer())) break;
  }
  record = FindWindowRecord(dialog);
  // Read before DestroyWindow, while the record still exists.
  int result = record != nullptr && record->dialogEnded ? record->dialogResult : 0;
  if (ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (record != nullptr) DestroyWindow(dialog);
  // The keyboard goes back where it was, as when the owner is activated again.
  if (GetFocus() == 0 && IsWindow(focusBefore)) SetFocus(focusBefore);
  return result;
}

LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* r = FindWindowRecord(window);
  DialogProc proc = r != nullptr ? r->dialogProc : nullptr;
  BOOL handled = proc != nullptr ? proc(window, message, wParam, lParam) : FALSE;
  // Here the answer is about the focus, not about handling, so MakeDialog must get it unchanged.
  if (message == WM_INITDIALOG) return handled;
  if (handled) return TRUE;
  switch (message) {
    case WM_CLOSE:
      // An unhandled close acts like Escape: the dialog stays until its procedure answers
      // IDCANCEL, usually with EndDialog.
      SendMessage(window, WM_COMMAND, WPARAM(IDCANCEL), 0);
      return 0;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      return DefWindowProc(window, message, wParam, lParam);
    default:
      return 0;
  }
}

}  // namespace wincore

int DialogBoxParam(HINSTANCE, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM initParam) {
  // Read before MakeDialog, which may already move the focus into the new dialog.
  HWND focusBefore = GetFocus();
  HWND dialog = MakeDialog(templateName, owner, proc, initParam);
  if (dialog == 0) return -1;
  return RunModalLoop(dialog, owner, focusBefore);
}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, templateName, owner, proc, 0);
}

HWND CreateDialog(HINSTANCE, LPCSTR templateName, HWND owner, DLGPROC proc) {
  HWND dialog = MakeDialog(templateName, owner, proc, 0);
  const DialogTemplate* tmpl = FindDialogTemplate(templateName);
  if (dialog != 0 && tmpl != nullptr && (tmpl->style & WS_VISIBLE) != 0) {
    ShowWindow(dialog, SW_SHOW);
  }
  return dialog;
}

// Only marks and hides the window. RunModalLoop destroys it on its next round; a dialog from
// CreateDialog stays, hidden, until its owner code destroys it.
BOOL EndDialog(HWND dialog, int result) {
  WindowRecord* r = FindWindowRecord(dialog);
  if (r == nullptr || !IsDialogWindow(dialog)) return FALSE;
  r->dialogEnded = true;
  r->dialogResult = result;
  ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

// When ids repeat, the first child in order wins.
HWND GetDlgItem(HWND dialog, int id) {
  for (HWND child : ChildrenOf(dialog)) {
    WindowRecord* r = FindWindowRecord(child);
    if (r != nullptr && r->id == id) return child;
  }
  return 0;
}

int GetDlgCtrlID(HWND control) {
  WindowRecord* r = FindWindowRecord(control);
  return r != nullptr ? r->id : 0;
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  SetWindowText(GetDlgItem(dialog, id), text);
}

int GetDlgItemText(HWND dialog, int id, char* buffer, int size) {
  return GetWindowText(GetDlgItem(dialog, id), buffer, size);
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
  return SendMessage(GetDlgItem(dialog, id), message, wParam, lParam);
}

// Both ends count: with 101, 103 and 102, button 102 is checked and 101 and 103 are cleared. Ids
// without a control are skipped.
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id) {
    if (HWND button = GetDlgItem(dialog, id)) {
      SendMessage(button, BM_SETCHECK, WPARAM(id == checkId ? BST_CHECKED : BST_UNCHECKED), 0);
    }
  }
}

void CheckDlgButton(HWND dialog, int id, UINT check) {
  SendDlgItemMessage(dialog, id, BM_SETCHECK, WPARAM(check), 0);
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  return UINT(SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0));
}
