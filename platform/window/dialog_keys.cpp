// The dialog manager's keys: one entry for every key pressed in a dialog or message box, from the
// real keyboard and from the scripted user alike.
#include <algorithm>
#include <cctype>

#include "platform/win/dialogs.h"
#include "platform/window/core_state.h"

using namespace wincore;

namespace {

bool IsList(const WindowRecord& r) {
  return IsClass(r, "LISTBOX");
}
bool IsCombo(const WindowRecord& r) {
  return IsClass(r, "COMBOBOX");
}
bool IsEdit(const WindowRecord& r) {
  return IsClass(r, "EDIT");
}

char Folded(char c) {
  return char(std::tolower(static_cast<unsigned char>(c)));
}

// The letter after the first single '&' of a text; 0 when it has none.
char MnemonicOf(const WindowRecord& r) {
  if (r.control.noPrefix) return 0;
  const std::string& text = r.text;
  for (std::size_t k = 0; k + 1 < text.size(); ++k) {
    if (text[k] != '&') continue;
    if (text[k + 1] != '&') return Folded(text[k + 1]);
    ++k;
  }
  return 0;
}

int LineHeight() {
  Backend* b = State().backend;
  int height = b != nullptr ? b->TextHeight(0) : 16;
  return height > 0 ? height : 16;
}

// How many entries a page key moves: the lines the list (or the opened drop-down below its
// closed line) shows.
int PageOf(const WindowRecord& r) {
  int lines = (r.rect.bottom - r.rect.top) / LineHeight() - (IsCombo(r) ? 1 : 0);
  return lines > 1 ? lines : 1;
}

// Where a key moves a list's selection from `from`; -1 when it does not move it.
int MovedIndex(const WindowRecord& r, int from, const DialogKey& key) {
  int count = int(r.control.entries.size());
  if (count == 0) return -1;
  int last = count - 1;
  switch (key.key) {
    case Key::Up:
    case Key::Left:
      return from < 0 ? 0 : std::max(0, from - 1);
    case Key::Down:
    case Key::Right:
      return from < 0 ? 0 : std::min(last, from + 1);
    case Key::Home:
      return 0;
    case Key::End:
      return last;
    case Key::PageUp:
      return from < 0 ? 0 : std::max(0, from - PageOf(r));
    case Key::PageDown:
      return from < 0 ? 0 : std::min(last, from + PageOf(r));
    case Key::Letter:
      // The next entry beginning with the letter, round the end.
      for (int k = 1; k <= count; ++k) {
        int at = ((from < 0 ? -1 : from) + k) % count;
        const std::string& text = r.control.entries[at].text;
        if (!text.empty() && Folded(text[0]) == Folded(key.letter)) return at;
      }
      return -1;
    default:
      return -1;
  }
}

bool MovesInList(const DialogKey& key) {
  switch (key.key) {
    case Key::Up:
    case Key::Down:
    case Key::Left:
    case Key::Right:
    case Key::Home:
    case Key::End:
    case Key::PageUp:
    case Key::PageDown:
      return !key.alt;
    case Key::Letter:
      return !key.alt && !key.ctrl;
    default:
      return false;
  }
}

// Focus moved by the keyboard: an edit's text is selected, so typing replaces it.
void FocusFromKeyboard(HWND control) {
  SetFocus(control);
  WindowRecord* r = FindWindowRecord(control);
  if (r != nullptr && State().focus == control && IsEdit(*r)) {
    SelectText(*r, 0, int(r->text.size()));
  }
}

void OpenDropDown(WindowRecord& combo, bool open) {
  if (combo.control.dropped == open) return;
  combo.control.dropped = open;
  combo.control.highlight = combo.control.selection;
  NotifyView(combo.handle, Change::Dropped);
}

// Keys of an opened drop-down list stay with it; Return and closing keys take the highlighted
// entry, Escape leaves the selection as it was.
void DroppedKey(WindowRecord& combo, const DialogKey& key) {
  HWND handle = combo.handle;
  bool closes = key.key == Key::Return || key.key == Key::F4 || key.key == Key::Tab ||
                (key.alt && (key.key == Key::Up || key.key == Key::Down));
  if (key.key == Key::Escape) {
    OpenDropDown(combo, false);
    return;
  }
  if (closes) {
    int chosen = combo.control.highlight;
    OpenDropDown(combo, false);
    if (chosen >= 0) UserSelects(handle, chosen);
    return;
  }
  if (!MovesInList(key)) return;
  int moved = MovedIndex(combo, combo.control.highlight, key);
  if (moved < 0 || moved == combo.control.highlight) return;
  combo.control.highlight = moved;
  NotifyView(handle, Change::Selection);
}

void PressButton(HWND button) {
  WindowRecord* r = FindWindowRecord(button);
  if (!TakesFocus(r)) return;
  if (!IsPushButton(*r)) FocusFromKeyboard(button);
  PressesButton(button);
}

// Return: the focused push button, otherwise the default push button while it is enabled.
void PressReturn(HWND dialog, WindowRecord* focused) {
  WindowRecord* d = FindWindowRecord(dialog);
  HWND button = focused != nullptr && IsPushButton(*focused) ? focused->handle : d->defaultButton;
  WindowRecord* b = FindWindowRecord(button);
  if (b == nullptr || !b->enabled) return;
  SendMessage(dialog, WM_COMMAND, WPARAM(b->id), LPARAM(MAKELONG(button, BN_CLICKED)));
}

// The control whose text carries the letter as its mnemonic, or the one after a static that
// does; searched from the focus on, round the end.
HWND MnemonicTarget(HWND dialog, HWND focus, char letter) {
  std::vector<HWND> children = ChildrenOf(dialog);
  int count = int(children.size());
  int at = int(std::find(children.begin(), children.end(), focus) - children.begin());
  if (at == count) at = -1;
  for (int k = 1; k <= count; ++k) {
    int index = ((at + k) % count + count) % count;
    WindowRecord* r = FindWindowRecord(children[index]);
    if (r == nullptr || MnemonicOf(*r) != Folded(letter)) continue;
    if (!IsLabel(*r)) {
      if (TakesFocus(r)) return r->handle;
      continue;
    }
    for (int n = index + 1; n < count; ++n) {
      WindowRecord* next = FindWindowRecord(children[n]);
      if (TakesFocus(next)) return next->handle;
    }
  }
  return 0;
}

// False when no control carries the letter.
bool GoToMnemonic(HWND dialog, HWND focus, char letter) {
  HWND target = MnemonicTarget(dialog, focus, letter);
  WindowRecord* r = FindWindowRecord(target);
  if (r == nullptr) return false;
  if (IsClass(*r, "BUTTON")) {
    PressButton(target);
  } else {
    FocusFromKeyboard(target);
  }
  return true;
}

// Arrows among the controls of one group; an automatic radio button is checked on arrival.
void MoveInGroup(HWND focus, bool backwards) {
  std::vector<HWND> group = GroupOf(focus);
  int count = int(group.size());
  int at = int(std::find(group.begin(), group.end(), focus) - group.begin());
  if (at == count) return;
  for (int k = 1; k < count; ++k) {
    HWND candidate = group[((at + (backwards ? -k : k)) % count + count) % count];
    WindowRecord* r = FindWindowRecord(candidate);
    if (!TakesFocus(r)) continue;
    FocusFromKeyboard(candidate);
    if (IsClass(*r, "BUTTON") && ButtonType(*r) == BS_AUTORADIOBUTTON) PressesButton(candidate);
    return;
  }
}

}  // namespace

namespace wincore {

KeyUse UserPressesKey(HWND window, DialogKey key) {
  HWND dialog = DialogOf(window);
  WindowRecord* d = FindWindowRecord(dialog);
  if (d == nullptr || !IsDialogWindow(dialog)) return KeyUse::Ignored;
  // A dialog waiting for its own box takes no keys, and they go nowhere else.
  if (!d->enabled) return KeyUse::Handled;
  // Ctrl+Tab and Alt+Tab belong to the desktop (switching windows), never to the dialog.
  if (key.key == Key::Tab && (key.ctrl || key.alt)) return KeyUse::Ignored;
  WindowRecord* focused = FindWindowRecord(State().focus);
  if (focused != nullptr && focused->parent != dialog) focused = nullptr;
  HWND focus = focused != nullptr ? focused->handle : 0;

  if (focused != nullptr && IsCombo(*focused) && focused->control.dropped) {
    DroppedKey(*focused, key);
    if (key.key != Key::Tab) return KeyUse::Handled;
    focused = FindWindowRecord(focus);
  }
  switch (key.key) {
    case Key::Tab:
      if (HWND next = NextTabStop(dialog, focus, key.shift)) FocusFromKeyboard(next);
      return KeyUse::Handled;
    case Key::Escape:
      SendMessage(dialog, WM_COMMAND, WPARAM(IDCANCEL), 0);
      return KeyUse::Handled;
    case Key::Return:
      PressReturn(dialog, focused);
      return KeyUse::Handled;
    default:
      break;
  }
  if (focused != nullptr && IsCombo(*focused)) {
    if (key.key == Key::F4 || (key.alt && (key.key == Key::Down || key.key == Key::Up))) {
      OpenDropDown(*focused, true);
      return KeyUse::Handled;
    }
  }
  if (key.alt) {
    if (key.key != Key::Letter) return KeyUse::Ignored;
    return GoToMnemonic(dialog, focus, key.letter) ? KeyUse::Handled : KeyUse::Ignored;
  }
  if (focused != nullptr && IsEdit(*focused)) return KeyUse::ToControl;
  if (focused != nullptr && (IsList(*focused) || IsCombo(*focused))) {
    if (!MovesInList(key)) return KeyUse::Ignored;
    int moved = MovedIndex(*focused, focused->control.selection, key);
    if (moved >= 0) UserSelects(focus, moved);
    return KeyUse::Handled;
  }
  switch (key.key) {
    case Key::Space:
      if (focused == nullptr || !IsClass(*focused, "BUTTON")) return KeyUse::Ignored;
      PressesButton(focus);
      return KeyUse::Handled;
    case Key::Up:
    case Key::Left:
    case Key::Down:
    case Key::Right:
      if (focused == nullptr) return KeyUse::Ignored;
      MoveInGroup(focus, key.key == Key::Up || key.key == Key::Left);
      return KeyUse::Handled;
    case Key::Letter:
      // A letter alone is a mnemonic while the focus is on a button, which takes no typing.
      if (key.ctrl || (focused != nullptr && !IsClass(*focused, "BUTTON"))) {
        return KeyUse::Ignored;
      }
      return GoToMnemonic(dialog, focus, key.letter) ? KeyUse::Handled : KeyUse::Ignored;
    default:
      return KeyUse::Ignored;
  }
}

void UserDropsDown(HWND combo, bool open) {
  WindowRecord* r = FindWindowRecord(combo);
  if (!TakesFocus(r) || !IsCombo(*r)) return;
  if (open) SetFocus(combo);
  OpenDropDown(*r, open);
}

void UserPressesReturn(HWND dialog) {
  UserPressesKey(dialog, DialogKey{Key::Return});
}

void UserPressesEscape(HWND dialog) {
  UserPressesKey(dialog, DialogKey{Key::Escape});
}

void UserClosesDialog(HWND dialog) {
  WindowRecord* d = FindWindowRecord(dialog);
  if (d == nullptr || !IsDialogWindow(dialog) || !d->enabled) return;
  SendMessage(dialog, WM_CLOSE, 0, 0);
}

}  // namespace wincore
