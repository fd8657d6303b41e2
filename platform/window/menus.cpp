// Menus: bars and popups, their items, and the loading of menu resources.
#include <algorithm>
#include <cstring>

#include "platform/win/resources.h"
#include "platform/window/core_state.h"

using namespace wincore;

namespace {

// MF_BYPOSITION tells how a call names an item and is no property of the item, so it is not
// stored.
constexpr UINT KeptFlags = ~MF_BYPOSITION;

// A null menu means not found. The place holds only until that menu's items change or the menu is
// destroyed.
struct ItemPlace {
  MenuRecord* menu = nullptr;
  size_t index = 0;
};

bool IsPopup(const MenuItem& item) {
  return (item.flags & MF_POPUP) != 0;
}

// Finds an item by command id, searching the popups too, depth first in item order.
ItemPlace FindByCommand(HMENU menu, UINT id) {
  MenuRecord* record = FindMenuRecord(menu);
  if (record == nullptr) return {};
  for (size_t i = 0; i < record->items.size(); ++i) {
    const MenuItem& item = record->items[i];
    if (IsPopup(item)) {
      // A popup item's id is the handle of its submenu, so it is searched through and not compared
      // with the command id.
      ItemPlace inner = FindByCommand(HMENU(item.id), id);
      if (inner.menu != nullptr) return inner;
    } else if ((item.flags & MF_SEPARATOR) == 0 && item.id == id) {
      return {record, i};
    }
  }
  return {};
}

ItemPlace FindItem(HMENU menu, UINT position, UINT flags) {
  // Without MF_BYPOSITION the number is a command id and may be found in a nested popup. A
  // position counts only in the given menu itself.
  if ((flags & MF_BYPOSITION) == 0) return FindByCommand(menu, position);
  MenuRecord* record = FindMenuRecord(menu);
  if (record == nullptr || position >= record->items.size()) return {};
  return {record, position};
}

MenuItem MakeItem(UINT flags, UINT newItem, LPCSTR text) {
  MenuItem item;
  item.flags = flags & KeptFlags;
  item.id = newItem;
  // A separator drops its text, and a null text becomes an empty one.
  item.text = (flags & MF_SEPARATOR) != 0 || text == nullptr ? "" : text;
  return item;
}

// The template is a flat list in which levels mark the nesting, and all recursive calls share one
// cursor. For levels 0 (popup), 1, 1, 0 the inner call takes the two entries of level 1 and stops
// at the last, which the outer call then appends.
HMENU BuildFromTemplate(const MenuTemplate& tmpl, int& next, int level) {
  HMENU menu = level == 0 ? CreateMenu() : CreatePopupMenu();
  while (next < tmpl.count && tmpl.entries[next].level >= level) {
    const MenuTemplateEntry& entry = tmpl.entries[next++];
    if ((entry.flags & MF_POPUP) != 0) {
      // The popup is built first because AppendMenu refuses a popup handle that has no record.
      HMENU popup = BuildFromTemplate(tmpl, next, entry.level + 1);
      AppendMenu(menu, entry.flags, popup, entry.text);
    } else {
      AppendMenu(menu, entry.flags, entry.id, entry.text);
    }
  }
  return menu;
}

}  // namespace

HMENU CreateMenu() {
  HMENU handle = NewHandle();
  State().menus[handle] = MenuRecord{handle, {}};
  return handle;
}

HMENU CreatePopupMenu() {
  return CreateMenu();
}

HMENU LoadMenu(HINSTANCE, LPCSTR name) {
  const MenuTemplate* tmpl = FindMenuTemplate(name);
  if (tmpl == nullptr) return 0;
  int next = 0;
  return BuildFromTemplate(*tmpl, next, 0);
}

BOOL DestroyMenu(HMENU menu) {
  MenuRecord* record = FindMenuRecord(menu);
  if (record == nullptr) return FALSE;
  // Copied because erasing the record destroys its items. The menu is erased before its popups are
  // visited, so the recursion ends even if a popup leads back to it.
  std::vector<MenuItem> items = record->items;
  State().menus.erase(menu);
  for (const MenuItem& item : items) {
    if (IsPopup(item)) DestroyMenu(HMENU(item.id));
  }
  return TRUE;
}

HMENU GetMenu(HWND window) {
  WindowRecord* r = FindWindowRecord(window);
  return r != nullptr ? r->menu : HMENU(0);
}

BOOL SetMenu(HWND window, HMENU menu) {
  WindowRecord* r = FindWindowRecord(window);
  if (r == nullptr) return FALSE;
  // The window's former menu is not destroyed, and the display is not told; DrawMenuBar does that.
  r->menu = menu;
  return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
  MenuRecord* record = FindMenuRecord(menu);
  if (record == nullptr || position < 0 || size_t(position) >= record->items.size()) return 0;
  const MenuItem& item = record->items[position];
  return IsPopup(item) ? HMENU(item.id) : HMENU(0);
}

int GetMenuItemCount(HMENU menu) {
  MenuRecord* record = FindMenuRecord(menu);
  return record != nullptr ? int(record->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  MenuRecord* record = FindMenuRecord(menu);
  if (record == nullptr || position < 0 || size_t(position) >= record->items.size())
    return UINT(-1);
  const MenuItem& item = record->items[position];
  // A popup has no command id, and its stored id is a handle, so it answers as a missing item
  // does.
  return IsPopup(item) ? UINT(-1) : item.id;
}

int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags) {
  ItemPlace place = FindItem(menu, item, flags);
  if (buffer == nullptr || size <= 0) return 0;
  // A missing item reads as empty text, giving an empty string in the buffer and 0.
  std::string text = place.menu != nullptr ? place.menu->items[place.index].text : "";
  // The length leaves room for the terminator: "Open" in a buffer of 3 becomes "Op", and 2 is
  // returned.
  int length = std::min(int(text.size()), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return length;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  ItemPlace place = FindItem(menu, item, flags);
  // All bits set means not found, so callers must compare with that before testing single flags.
  return place.menu != nullptr ? place.menu->items[place.index].flags : UINT(-1);
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT newItem, LPCSTR text) {
  MenuRecord* record = FindMenuRecord(menu);
  if (record == nullptr) return FALSE;
  // A popup item must refer to an existing menu, as its id is later followed as a handle.
  if ((flags & MF_POPUP) != 0 && FindMenuRecord(HMENU(newItem)) == nullptr) return FALSE;
  record->items.push_back(MakeItem(flags, newItem, text));
  return TRUE;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT newItem, LPCSTR text) {
  if ((flags & MF_POPUP) != 0 && FindMenuRecord(HMENU(newItem)) == nullptr) return FALSE;
  if ((flags & MF_BYPOSITION) != 0) {
    MenuRecord* record = FindMenuRecord(menu);
    if (record == nullptr) return FALSE;
    // A position past the end appends.
    size_t at = std::min<size_t>(position, record->items.size());
    record->items.insert(record->items.begin() + at, MakeItem(flags, newItem, text));
    return TRUE;
  }
  ItemPlace place = FindByCommand(menu, position);
  if (place.menu == nullptr) return FALSE;
  // The new item goes in front of the one found, in the menu that holds it, which may be a popup
  // below the given menu.
  place.menu->items.insert(place.menu->items.begin() + place.index, MakeItem(flags, newItem, text));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  ItemPlace place = FindItem(menu, position, flags);
  if (place.menu == nullptr) return FALSE;
  // Copied before the erase, since its flags and id are still needed to destroy the popup it owns.
  MenuItem item = place.menu->items[place.index];
  place.menu->items.erase(place.menu->items.begin() + place.index);
  if (IsPopup(item)) DestroyMenu(HMENU(item.id));
  return TRUE;
}

BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HANDLE unchecked, HANDLE checked) {
  ItemPlace place = FindItem(menu, position, flags);
  if (place.menu == nullptr) return FALSE;
  MenuItem& item = place.menu->items[place.index];
  // Only the handles are kept; deleting the item or its menu does not release the pictures.
  item.picture = unchecked;
  item.checkedPicture = checked;
  return TRUE;
}

BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT newItem, LPCSTR text) {
  ItemPlace place = FindItem(menu, position, flags);
  if (place.menu == nullptr) return FALSE;
  MenuItem& item = place.menu->items[place.index];
  // An item that stops being a popup takes its submenu with it, for the id that led there is about
  // to be overwritten.
  if (IsPopup(item) && !(flags & MF_POPUP)) DestroyMenu(HMENU(item.id));
  // The item is replaced as a whole: a check mark stays only if the new flags contain it, and
  // pictures must be set again.
  item = MakeItem(flags, newItem, text);
  return TRUE;
}

int CheckMenuItem(HMENU menu, UINT item, UINT check) {
  // One argument carries both the way to find the item and its new check state; only the
  // MF_CHECKED bit reaches the item.
  ItemPlace place = FindItem(menu, item, check);
  if (place.menu == nullptr) return -1;
  MenuItem& entry = place.menu->items[place.index];
  // Returns the old MF_CHECKED bit, or -1 for a missing item.
  int previous = int(entry.flags & MF_CHECKED);
  entry.flags = (entry.flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  ItemPlace place = FindItem(menu, item, enable);
  if (place.menu == nullptr) return -1;
  MenuItem& entry = place.menu->items[place.index];
  BOOL previous = BOOL(entry.flags & (MF_GRAYED | MF_DISABLED));
  // Both bits are replaced together, so a value with neither enables the item. The check mark and
  // other flags stay.
  entry.flags = (entry.flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return previous;
}

void DrawMenuBar(HWND window) {
  if (FindWindowRecord(window) == nullptr) return;
  // A popup opened from the menus as they were would offer items that are gone now.
  UserClosesMenu(window);
  // The functions above change records without telling the display, so callers finish a series of
  // changes with this call.
  if (Backend* b = State().backend) b->WindowChanged(window, Change::MenuBar);
}
