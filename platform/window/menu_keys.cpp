// The menu bar's keyboard and its open popups: one record of which title is open and which items
// are highlighted, changed by keys and by the pointer alike, from the display and from the
// scripted user.
#include <cctype>

#include "platform/window/core_state.h"

using namespace wincore;

namespace {

bool Usable(const MenuItem& item) {
  return (item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)) == 0;
}

char Folded(char c) {
  return char(std::tolower(static_cast<unsigned char>(c)));
}

// The letter after the first single '&' of an item's text; 0 when it has none.
char MnemonicOf(const std::string& text) {
  for (std::size_t k = 0; k + 1 < text.size(); ++k) {
    if (text[k] != '&') continue;
    if (text[k + 1] != '&') return Folded(text[k + 1]);
    ++k;
  }
  return 0;
}

const MenuRecord* BarMenu(HWND bar) {
  const WindowRecord* record = FindWindowRecord(bar);
  return record != nullptr ? FindMenuRecord(record->menu) : nullptr;
}

const MenuRecord* LevelMenu(std::size_t level) {
  return FindMenuRecord(OpenMenuPopup(level));
}

// The next usable item after `from` in steps of `step`, round the ends; from -1, the first (or
// last) usable one. -1 when none is usable.
int Stepped(const MenuRecord& menu, int from, int step) {
  int count = int(menu.items.size());
  int at = from >= 0 ? from : step > 0 ? -1 : count;
  for (int k = 1; k <= count; ++k) {
    int candidate = ((at + step * k) % count + count) % count;
    if (Usable(menu.items[candidate])) return candidate;
  }
  return -1;
}

void Changed() {
  NotifyView(State().openMenu.bar, Change::MenuOpen);
}

void Close() {
  OpenMenuState& open = State().openMenu;
  if (open.bar == 0) return;
  HWND bar = open.bar;
  open = OpenMenuState{};
  NotifyView(bar, Change::MenuOpen);
  SendMessage(bar, WM_EXITMENULOOP, FALSE, 0);
}

// Opens a title: its popup, or for a title that holds a command, that command. False when
// nothing opened or was chosen. With highlightFirst the popup opens with its first usable item
// highlighted, as a title's Alt letter and a step from title to title open it, so that Return
// takes that item.
bool OpenTitle(HWND bar, int title, bool highlightFirst = false) {
  const MenuRecord* menu = BarMenu(bar);
  const WindowRecord* window = FindWindowRecord(bar);
  // While a dialog or box of the bar is open the bar takes no commands.
  if (menu == nullptr || window == nullptr || !window->enabled) return false;
  if (title < 0 || title >= int(menu->items.size())) return false;
  const MenuItem item = menu->items[title];
  if (!Usable(item)) return false;
  OpenMenuState& open = State().openMenu;
  if (!OpensPopup(item)) {
    PostMessage(bar, WM_COMMAND, WPARAM(item.id), 0);
    Close();
    return true;
  }
  if (open.bar == bar && open.title == title) return true;
  bool entering = open.bar == 0;
  if (open.bar != 0 && open.bar != bar) Close();
  State().openMenu = OpenMenuState{bar, title, {-1}};
  const MenuRecord* popup = highlightFirst ? LevelMenu(0) : nullptr;
  if (popup != nullptr) State().openMenu.items[0] = Stepped(*popup, -1, 1);
  Changed();
  // Moving from one title to the next is one opening.
  if (entering) SendMessage(bar, WM_ENTERMENULOOP, FALSE, 0);
  return true;
}

// The next title with a popup from the open one, round the ends, with its first usable item
// highlighted: Return then takes that item without a Down first.
void StepTitle(int step) {
  const OpenMenuState open = State().openMenu;
  const MenuRecord* menu = BarMenu(open.bar);
  if (menu == nullptr) return;
  int count = int(menu->items.size());
  for (int k = 1; k < count; ++k) {
    int candidate = ((open.title + step * k) % count + count) % count;
    if (OpensPopup(menu->items[candidate])) {
      OpenTitle(open.bar, candidate, true);
      return;
    }
  }
}

// Opens the submenu of the item highlighted at the innermost level, from the keyboard: with its
// first usable item highlighted.
void OpenSubmenu() {
  OpenMenuState& open = State().openMenu;
  State().openMenu.items.push_back(-1);
  const MenuRecord* sub = LevelMenu(open.items.size() - 1);
  if (sub != nullptr) open.items.back() = Stepped(*sub, -1, 1);
  Changed();
}

// The command is posted before the loop's end is sent: what the end posts comes after it.
void Choose(const MenuItem& item) {
  PostMessage(State().openMenu.bar, WM_COMMAND, WPARAM(item.id), 0);
  Close();
}

// Return, or an item's letter, on an item of the innermost level.
void Take(int index) {
  const OpenMenuState& open = State().openMenu;
  const MenuRecord* menu = LevelMenu(open.items.size() - 1);
  if (menu == nullptr || index < 0 || index >= int(menu->items.size())) return;
  const MenuItem item = menu->items[index];
  if (!Usable(item)) return;
  State().openMenu.items.back() = index;
  if (OpensPopup(item)) {
    OpenSubmenu();
  } else if ((item.flags & MF_POPUP) == 0) {
    Choose(item);
  } else {
    Changed();
  }
}

int ItemWithMnemonic(const MenuRecord& menu, char letter) {
  for (std::size_t k = 0; k < menu.items.size(); ++k) {
    if (Usable(menu.items[k]) && MnemonicOf(menu.items[k].text) == Folded(letter)) return int(k);
  }
  return -1;
}

KeyUse KeyInPopup(const DialogKey& key) {
  OpenMenuState& open = State().openMenu;
  std::size_t level = open.items.size() - 1;
  const MenuRecord* menu = LevelMenu(level);
  if (menu == nullptr) {
    Close();
    return KeyUse::Handled;
  }
  int& current = open.items.back();
  bool deeper =
      current >= 0 && current < int(menu->items.size()) && OpensPopup(menu->items[current]);
  if (key.ctrl) return KeyUse::Ignored;
  switch (key.key) {
    case Key::Escape:
      if (level > 0) {
        open.items.pop_back();
        Changed();
      } else {
        Close();
      }
      return KeyUse::Handled;
    case Key::F10:
      Close();
      return KeyUse::Handled;
    case Key::Up:
    case Key::Down:
    case Key::Home:
    case Key::End: {
      bool fromEnd = key.key == Key::Home || key.key == Key::End;
      int step = key.key == Key::Up || key.key == Key::End ? -1 : 1;
      int next = Stepped(*menu, fromEnd ? -1 : current, step);
      if (next >= 0 && next != current) {
        current = next;
        Changed();
      }
      return KeyUse::Handled;
    }
    case Key::Right:
      if (deeper) {
        OpenSubmenu();
      } else {
        StepTitle(1);
      }
      return KeyUse::Handled;
    case Key::Left:
      if (level > 0) {
        open.items.pop_back();
        Changed();
      } else {
        StepTitle(-1);
      }
      return KeyUse::Handled;
    case Key::Return:
      if (current < 0) {
        Close();
      } else {
        Take(current);
      }
      return KeyUse::Handled;
    case Key::Letter: {
      int item = ItemWithMnemonic(*menu, key.letter);
      if (item >= 0) {
        Take(item);
        return KeyUse::Handled;
      }
      const MenuRecord* titles = BarMenu(open.bar);
      if (key.alt && titles != nullptr) {
        int title = ItemWithMnemonic(*titles, key.letter);
        if (title >= 0 && OpenTitle(open.bar, title, true)) return KeyUse::Handled;
      }
      return KeyUse::Ignored;
    }
    default:
      return KeyUse::Ignored;
  }
}

}  // namespace

namespace wincore {

bool OpensPopup(const MenuItem& item) {
  return Usable(item) && (item.flags & MF_POPUP) != 0 && FindMenuRecord(HMENU(item.id)) != nullptr;
}

const OpenMenuState& OpenMenu() {
  return State().openMenu;
}

HMENU OpenMenuPopup(std::size_t level) {
  const OpenMenuState& open = State().openMenu;
  const MenuRecord* menu = BarMenu(open.bar);
  if (menu == nullptr || open.title < 0 || open.title >= int(menu->items.size())) return 0;
  if (level >= open.items.size()) return 0;
  HMENU popup = HMENU(menu->items[open.title].id);
  for (std::size_t k = 0; k < level; ++k) {
    const MenuRecord* record = FindMenuRecord(popup);
    int item = open.items[k];
    if (record == nullptr || item < 0 || item >= int(record->items.size())) return 0;
    popup = HMENU(record->items[item].id);
  }
  return FindMenuRecord(popup) != nullptr ? popup : HMENU(0);
}

KeyUse UserPressesMenuKey(HWND bar, DialogKey key) {
  if (State().openMenu.bar == bar && bar != 0) return KeyInPopup(key);
  const MenuRecord* menu = BarMenu(bar);
  if (menu == nullptr || State().openMenu.bar != 0) return KeyUse::Ignored;
  int title = -1;
  // F10 alone only enters the bar: its first popup opens with nothing highlighted, and Down
  // goes to the first item.
  bool byLetter = false;
  if (key.key == Key::F10 && !key.alt && !key.ctrl && !key.shift) {
    for (std::size_t k = 0; k < menu->items.size() && title < 0; ++k) {
      if (OpensPopup(menu->items[k])) title = int(k);
    }
  } else if (key.key == Key::Letter && key.alt && !key.ctrl) {
    title = ItemWithMnemonic(*menu, key.letter);
    byLetter = true;
  }
  return OpenTitle(bar, title, byLetter) ? KeyUse::Handled : KeyUse::Ignored;
}

bool UserOpensMenuTitle(HWND bar, int title) {
  OpenTitle(bar, title);
  return State().openMenu.bar == bar && bar != 0;
}

void UserHighlightsMenuItem(HWND bar, std::size_t level, int item) {
  OpenMenuState& open = State().openMenu;
  if (open.bar != bar || bar == 0 || level >= open.items.size()) return;
  const MenuRecord* menu = LevelMenu(level);
  if (menu == nullptr) return;
  if (item >= int(menu->items.size()) || (item >= 0 && !Usable(menu->items[item]))) item = -1;
  if (open.items[level] == item &&
      open.items.size() == level + 1 + (item >= 0 && OpensPopup(menu->items[item]))) {
    return;
  }
  open.items.resize(level + 1);
  open.items[level] = item;
  // The pointer opens a submenu beside its item without highlighting any of its own.
  if (item >= 0 && OpensPopup(menu->items[item])) open.items.push_back(-1);
  Changed();
}

void UserChoosesMenuItem(HWND bar, std::size_t level, int item) {
  OpenMenuState& open = State().openMenu;
  if (open.bar != bar || bar == 0 || level >= open.items.size()) return;
  const MenuRecord* menu = LevelMenu(level);
  if (menu == nullptr || item < 0 || item >= int(menu->items.size())) return;
  const MenuItem chosen = menu->items[item];
  if (!Usable(chosen)) return;
  if (OpensPopup(chosen)) {
    UserHighlightsMenuItem(bar, level, item);
  } else if ((chosen.flags & MF_POPUP) == 0) {
    Choose(chosen);
  }
}

void UserClosesMenu(HWND bar) {
  if (State().openMenu.bar == bar) Close();
}

}  // namespace wincore
