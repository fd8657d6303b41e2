// The keyboard focus, enabled windows, and what the user does to controls and dialogs.
#include <algorithm>

#include "platform/win/dialogs.h"
#include "platform/window/core_state.h"

using namespace wincore;

namespace {

// Automatic radio buttons of the button's group.
std::vector<HWND> RadioGroupOf(HWND button) {
  // Group members of other kinds, such as check boxes, are left out, so that setting one radio
  // button in UserClicks never clears them.
  std::vector<HWND> group;
  for (HWND member : GroupOf(button)) {
    WindowRecord* r = FindWindowRecord(member);
    if (IsClass(*r, "BUTTON") && ButtonType(*r) == BS_AUTORADIOBUTTON) group.push_back(member);
  }
  return group;
}

}  // namespace

// Returns whether the window was disabled before the call, not whether the call succeeded. The
// message and the view's notice go out only on a real change, so repeating a call is silent.
BOOL EnableWindow(HWND window, BOOL enable) {
  WindowRecord* r = FindWindowRecord(window);
  if (r == nullptr) return FALSE;
  BOOL wasDisabled = r->enabled ? FALSE : TRUE;
  bool now = enable != FALSE;
  if (r->enabled != now) {
    r->enabled = now;
    // A disabled window must not keep the focus. It is cleared directly here, without SetFocus and
    // its messages, and the dialog's default frame is then worked out anew.
    if (!now && State().focus == window) {
      State().focus = 0;
      if (HWND dialog = DialogOf(window); dialog != window) MoveDefaultFrame(dialog);
    }
    SendMessage(window, WM_ENABLE, WPARAM(now), 0);
    NotifyView(window, Change::Enabled);
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
  WindowRecord* r = FindWindowRecord(window);
  return r != nullptr && r->enabled ? TRUE : FALSE;
}

HWND SetFocus(HWND window) {
  HWND previous = State().focus;
  // An unknown handle changes nothing; 0 is accepted and takes the focus away from every window.
  if (window != 0 && FindWindowRecord(window) == nullptr) return previous;
  if (window == previous) return previous;
  // The new focus is stored before any message goes out, so a handler that calls GetFocus already
  // sees it.
  State().focus = window;
  if (previous != 0) SendMessage(previous, WM_KILLFOCUS, WPARAM(window), 0);
  // The WM_KILLFOCUS handler may itself have moved the focus. In that case the nested call has
  // done its own notices, and this window must not be told it has a focus it lost.
  if (window != 0 && State().focus == window) {
    SendMessage(window, WM_SETFOCUS, WPARAM(previous), 0);
    NotifyView(window, Change::Focus);
  }
  // The default frame follows the focus among push buttons.
  HWND before = DialogOf(previous), after = DialogOf(window);
  // The handlers may have destroyed the old dialog, hence the IsWindow test. A move within one
  // dialog updates its frame once.
  if (before != 0 && IsWindow(before)) MoveDefaultFrame(before);
  if (after != 0 && after != before) MoveDefaultFrame(after);
  return previous;
}

HWND GetFocus() {
  return State().focus;
}

namespace wincore {

int DialogTextWidth(const std::string& text) {
  Backend* b = State().backend;
  return b != nullptr ? b->TextWidth(0, text.c_str(), int(text.size())) : 0;
}

bool UserEditsText(HWND edit, const std::string& text) {
  WindowRecord* r = FindWindowRecord(edit);
  if (!TakesInput(r) || !IsClass(*r, "EDIT")) return false;
  if (text == r->text) return true;
  bool grows = text.size() > r->text.size();
  // Limits apply only to growing text, so a field whose text is already too long can still be
  // shortened.
  if (grows && int(text.size()) > r->control.textLimit) return false;
  // Without automatic scrolling the field takes no more than it can show.
  if (grows && (r->style & ES_AUTOHSCROLL) == 0) {
    // A field 100 pixels wide takes text of up to 94 pixels.
    int room = (r->rect.right - r->rect.left) - 6;
    if (DialogTextWidth(text) > room) return false;
  }
  // The text is stored before EN_CHANGE, so a parent that reads the field in its handler gets the
  // new text.
  r->text = text;
  NotifyView(edit, Change::Text);
  NotifyParent(edit, EN_CHANGE);
  return true;
}

void UserClicks(HWND button) {
  WindowRecord* r = FindWindowRecord(button);
  if (!TakesInput(r) || !IsClass(*r, "BUTTON")) return;
  // Automatic buttons change their check before the parent hears BN_CLICKED; other buttons only
  // notify, and a group box does neither.
  switch (ButtonType(*r)) {
    case BS_AUTORADIOBUTTON:
      for (HWND other : RadioGroupOf(button)) {
        SendMessage(other, BM_SETCHECK, WPARAM(other == button ? 1 : 0), 0);
      }
      break;
    case BS_AUTOCHECKBOX:
      SendMessage(button, BM_SETCHECK, WPARAM(r->control.check == 0 ? 1 : 0), 0);
      break;
    case BS_GROUPBOX:
      return;
    default:
      break;
  }
  NotifyParent(button, BN_CLICKED);
}

void UserSelects(HWND list, int index) {
  WindowRecord* r = FindWindowRecord(list);
  if (!TakesInput(r)) return;
  bool isList = IsClass(*r, "LISTBOX");
  if (!isList && !IsClass(*r, "COMBOBOX")) return;
  // Choosing the entry already selected is no change and notifies nobody.
  if (index < 0 || index >= int(r->control.entries.size()) || index == r->control.selection) {
    return;
  }
  r->control.selection = index;
  r->control.highlight = index;
  NotifyView(list, Change::Selection);
  // A combo box reports each change, a list box only if its style asks for it.
  if (!isList) {
    NotifyParent(list, CBN_SELCHANGE);
  } else if ((r->style & LBS_NOTIFY) != 0) {
    NotifyParent(list, LBN_SELCHANGE);
  }
}

void UserFocuses(HWND control) {
  if (TakesInput(FindWindowRecord(control))) SetFocus(control);
}

void UserClicksEntry(HWND list, int index) {
  if (!TakesInput(FindWindowRecord(list))) return;
  SetFocus(list);
  // UserSelects tests the list again, which matters because focus handlers may have disabled or
  // destroyed it.
  UserSelects(list, index);
}

}  // namespace wincore
