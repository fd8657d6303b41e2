// The keyboard focus, enabled windows, and what the user does to controls and dialogs.
#include <algorithm>

#include "platform/win/dialogs.h"
#include "platform/window/core_state.h"

using namespace wincore;

namespace {

// Automatic radio buttons of the button's group.
std::vector<HWND> RadioGroupOf(HWND button) {
  std::vector<HWND> group;
  for (HWND member : GroupOf(button)) {
    WindowRecord* r = FindWindowRecord(member);
    // Other kinds of button in the group are passed over, so a press on a radio button leaves a
    // check box beside it as it was.
    if (IsClass(*r, "BUTTON") && ButtonType(*r) == BS_AUTORADIOBUTTON) group.push_back(member);
  }
  return group;
}

}  // namespace

// Returns whether the window was disabled before the call. Setting the state it already has sends
// no message and leaves the focus alone.
BOOL EnableWindow(HWND window, BOOL enable) {
  WindowRecord* r = FindWindowRecord(window);
  if (r == nullptr) return FALSE;
  BOOL wasDisabled = r->enabled ? FALSE : TRUE;
  bool now = enable != FALSE;
  if (r->enabled != now) {
    // The flag changes before WM_ENABLE goes out, so a handler that asks IsWindowEnabled gets the
    // new state.
    r->enabled = now;
    SendMessage(window, WM_ENABLE, WPARAM(now), 0);
    NotifyView(window, Change::Enabled);
    if (!now) PassFocusOn(window);
  }
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
  WindowRecord* r = FindWindowRecord(window);
  return r != nullptr && r->enabled ? TRUE : FALSE;
}

HWND SetFocus(HWND window) {
  HWND previous = State().focus;
  if (window != 0 && FindWindowRecord(window) == nullptr) return previous;
  if (window == previous) return previous;
  // Stored before any message, so handlers see the new holder in GetFocus and a SetFocus made
  // inside a handler is not overwritten here.
  State().focus = window;
  if (previous != 0) SendMessage(previous, WM_KILLFOCUS, WPARAM(window), 0);
  // The WM_KILLFOCUS handler may have moved the focus again. That inner call has sent its own
  // messages, so this window must not be told that it holds the focus.
  if (window != 0 && State().focus == window) {
    SendMessage(window, WM_SETFOCUS, WPARAM(previous), 0);
    NotifyView(window, Change::Focus);
  }
  // The default frame follows the focus among push buttons.
  HWND before = DialogOf(previous), after = DialogOf(window);
  // The handlers above may have destroyed the old dialog, hence IsWindow. A move within one dialog
  // updates its frame once.
  if (before != 0 && IsWindow(before)) MoveDefaultFrame(before);
  if (after != 0 && after != before) MoveDefaultFrame(after);
  return previous;
}

HWND GetFocus() {
  return State().focus;
}

namespace wincore {

// Does nothing unless the control holds the focus. Inside a dialog the focus goes on through
// SetFocus with its messages; elsewhere, or for the dialog itself, it is cleared without any.
void PassFocusOn(HWND control) {
  if (State().focus != control || FindWindowRecord(control) == nullptr) return;
  HWND dialog = DialogOf(control);
  if (dialog == control || !IsDialogWindow(dialog)) {
    State().focus = 0;
    return;
  }
  SetFocus(NextToFocus(dialog, control));
}

int DialogTextWidth(const std::string& text) {
  Backend* b = State().backend;
  // Without a backend every text measures 0, so in EditTakes only the length limit remains in
  // force.
  return b != nullptr ? b->TextWidth(0, text.c_str(), int(text.size())) : 0;
}

namespace {

bool ContinuesCharacter(char byte) {
  // UTF-8 continuation bytes have the form 10xxxxxx: 0xA9 & 0xC0 is 0x80, while the lead byte 0xC3
  // gives 0xC0.
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// Whether the edit can take the text: within its limit and, without automatic scrolling, within
// what it shows.
bool EditTakes(const WindowRecord& r, const std::string& text) {
  // The limit counts bytes, not characters.
  if (int(text.size()) > r.control.textLimit) return false;
  if ((r.style & ES_AUTOHSCROLL) != 0) return true;
  // Six pixels of the width are set aside: an edit 100 wide takes text up to 94.
  int room = (r.rect.right - r.rect.left) - 6;
  return DialogTextWidth(text) <= room;
}

// The user's text with as much of what was typed or pasted into the held one as the edit takes:
// the text before and after the insertion stays, the insertion is cut at its end, never inside a
// UTF-8 character.
std::string FittingEdit(const WindowRecord& r, const std::string& text) {
  const std::string& held = r.text;
  std::size_t before = 0;
  while (before < held.size() && before < text.size() && held[before] == text[before]) ++before;
  while (before > 0 && before < text.size() && ContinuesCharacter(text[before])) --before;
  // The common end may not reach into the common start. Going from "aa" to "aaa", the start takes
  // 2 bytes, which leaves 0 for the end and "a" as the insertion.
  std::size_t after = 0;
  while (after < held.size() - before && after < text.size() - before &&
         held[held.size() - 1 - after] == text[text.size() - 1 - after]) {
    ++after;
  }
  while (after > 0 && ContinuesCharacter(text[text.size() - after])) --after;
  // Going from "abcd" to "abXYcd", both common parts are 2 bytes long and the insertion is "XY".
  // With room for one byte more, the result is "abXcd".
  std::string inserted = text.substr(before, text.size() - before - after);
  const std::string head = text.substr(0, before), tail = text.substr(text.size() - after);
  while (!inserted.empty() && !EditTakes(r, head + inserted + tail)) {
    while (inserted.size() > 1 && ContinuesCharacter(inserted.back())) inserted.pop_back();
    // The continuation bytes at the end went first, so this removes the lead byte and with it the
    // whole character.
    inserted.pop_back();
  }
  return head + inserted + tail;
}

}  // namespace

// Returns true only when the text was taken whole, so a caller showing its own copy knows when
// that differs from the record. A caret out of range counts as the end.
bool UserEditsText(HWND edit, const std::string& text, int caret) {
  WindowRecord* r = FindWindowRecord(edit);
  if (!TakesFocus(r) || !IsClass(*r, "EDIT")) return false;
  if (caret < 0 || caret > int(text.size())) caret = int(text.size());
  // Only text that grows is measured. A deletion passes even if what remains is still over the
  // limit.
  bool grows = text.size() > r->text.size();
  std::string taken = grows && !EditTakes(*r, text) ? FittingEdit(*r, text) : text;
  bool changed = taken != r->text;
  if (changed) {
    r->text = taken;
    NotifyView(edit, Change::Text);
  }
  // What was cut was the end of the insertion, which the caret followed.
  int cut = int(text.size()) - int(taken.size());
  // With "abXYcd" cut to "abXcd" and the caret at 4, the cut is 1 and the caret lands at 3, right
  // after the X.
  int at = std::clamp(caret - cut, 0, int(taken.size()));
  SelectText(*r, at, at);
  // Sent last, so the parent's handler finds the new text and caret in place.
  if (changed) NotifyParent(edit, EN_CHANGE);
  return taken == text;
}

void UserSelectsText(HWND edit, int anchor, int caret) {
  WindowRecord* r = FindWindowRecord(edit);
  if (r != nullptr && IsClass(*r, "EDIT")) SelectText(*r, anchor, caret);
}

// Both ends are clamped to the text and moved back to the start of a character: offset 1 inside a
// two-byte character at 0 becomes 0. The anchor may lie after the caret; the order is kept.
void SelectText(WindowRecord& edit, int anchor, int caret) {
  auto boundary = [&edit](int at) {
    at = std::clamp(at, 0, int(edit.text.size()));
    while (at > 0 && at < int(edit.text.size()) && ContinuesCharacter(edit.text[at])) --at;
    return at;
  };
  anchor = boundary(anchor);
  caret = boundary(caret);
  if (edit.control.selectedFrom == anchor && edit.control.selectedTo == caret) return;
  edit.control.selectedFrom = anchor;
  edit.control.selectedTo = caret;
  NotifyView(edit.handle, Change::Selection);
}

void UserClicks(HWND button) {
  WindowRecord* r = FindWindowRecord(button);
  if (!TakesFocus(r) || !IsClass(*r, "BUTTON") || ButtonType(*r) == BS_GROUPBOX) return;
  // The press gives the focus, and with it the default frame; the release clicks.
  SetFocus(button);
  // Handlers of the focus change may have destroyed the button, so it is looked up again.
  if (FindWindowRecord(button) != nullptr) PressesButton(button);
}

void PressesButton(HWND button) {
  WindowRecord* r = FindWindowRecord(button);
  if (!TakesFocus(r) || !IsClass(*r, "BUTTON")) return;
  switch (ButtonType(*r)) {
    case BS_AUTORADIOBUTTON:
      for (HWND other : RadioGroupOf(button)) {
        // The whole group is set before BN_CLICKED, so the parent reads final check states.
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
  if (!TakesFocus(r)) return;
  bool isList = IsClass(*r, "LISTBOX");
  if (!isList && !IsClass(*r, "COMBOBOX")) return;
  // Choosing the selected entry again is no change and notifies nobody.
  if (index < 0 || index >= int(r->control.entries.size()) || index == r->control.selection) {
    return;
  }
  r->control.selection = index;
  r->control.highlight = index;
  NotifyView(list, Change::Selection);
  // A combo box reports each change; a list box does so only with LBS_NOTIFY.
  if (!isList) {
    NotifyParent(list, CBN_SELCHANGE);
  } else if ((r->style & LBS_NOTIFY) != 0) {
    NotifyParent(list, LBN_SELCHANGE);
  }
}

void UserFocuses(HWND control) {
  if (TakesFocus(FindWindowRecord(control))) SetFocus(control);
}

void UserClicksEntry(HWND list, int index) {
  if (!TakesFocus(FindWindowRecord(list))) return;
  // The focus moves before the selection, and UserSelects then looks the list up afresh in case a
  // handler removed or disabled it.
  SetFocus(list);
  UserSelects(list, index);
}

}  // namespace wincore
