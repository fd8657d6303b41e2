#include "store/editing_operations.h"

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/win/kernel.h"
#include "platform/win/user.h"
#include "resources/resource_ids.h"
// The one call from the store up into the bar: every change ends in the rebuild cycle, which
// tears the bar's popups down and builds them again from the tables just saved.
#include "shell/menu_bar.h"
#include "store/bounded_text.h"
#include "store/found_again.h"
#include "store/scratch_buffers.h"
#include "store/store_change.h"
#include "store/store_file.h"
#include "store/tables.h"
#include "values/program_values.h"

namespace {

constexpr int MenuLimit = 9;
constexpr const char* Caption = "Kelvanto!";

int Tell(const char* text, UINT style) {
  return MessageBox(hMainWnd, text, Caption, style);
}

void LoadText(UINT id, char* text, int size) {
  if (LoadString(hInst, id, text, size) <= 0) text[0] = '\0';
}

int SlotsInUse() {
  int n = 0;
  for (const MENUREC& slot : MenuTable) n += slot.bInUse != 0 ? 1 : 0;
  return n;
}

int FirstFreeSlot() {
  for (int s = 0; s < MenuSlots; ++s) {
    if (MenuTable[s].bInUse == 0) return s;
  }
  return -1;
}

bool InUse(int slot) {
  return slot >= 0 && slot < MenuSlots && MenuTable[slot].bInUse != 0;
}

// The slot a list dialog chose, read once: a later operation that follows a typed title must
// not find a stale choice.
int TakeChosenSlot() {
  int slot = EditMenuSlot;
  EditMenuSlot = -1;
  return slot;
}

// The first slot titled EditMenuName; with onlyInUse false, free slots count too.
int SlotTitled(bool onlyInUse) {
  for (int s = 0; s < MenuSlots; ++s) {
    if (onlyInUse && MenuTable[s].bInUse == 0) continue;
    if (lstrcmp(MenuTable[s].szName, EditMenuName) == 0) return s;
  }
  return -1;
}

// The menu that RenameMenu and RemoveMenu act on: the chosen slot, or the first slot of the
// title; -1 for none. A free slot (the empty title matches one when no menu has it) is none,
// since there is nothing in it to change.
int MenuToChange() {
  int chosen = TakeChosenSlot();
  int slot = chosen >= 0 ? chosen : SlotTitled(false);
  return InUse(slot) ? slot : -1;
}

// After a changed store was taken up, a menu chosen by its slot is the one with the whole title
// that slot had, else the first with EditMenuName. False, with the user told, when no menu has it
// now.
bool FoundAgain(bool tookUp, int& chosen, const std::string& title) {
  if (!tookUp) return true;
  if (chosen >= 0) {
    chosen = FindMenuAgain(chosen, title.c_str());
    if (chosen >= 0) return true;
  } else if (SlotTitled(true) >= 0) {
    return true;
  }
  TellMenusChanged();
  return false;
}

std::string TitleOf(int slot) {
  return InUse(slot) ? MenuTable[slot].szName : "";
}

}  // namespace

int RebuildMenus(bool saved) {
  DestroyMenuBar(MenuCount);
  // Tables that could not be saved stay as they are: a reload would put the old file, or the
  // defaults, in place of the change.
  if (saved) LoadStore();
  return BuildMenuBar();
}

int ChangeMenus(const StoreEdit& edit) {
  StoreChange change = ChangeStore(edit);
  if (change == StoreChange::Refused) return 0;
  return RebuildMenus(change == StoreChange::Saved);
}

int AddMenu() {
  return ChangeMenus([](bool) {
    if (SlotsInUse() + 1 > MenuLimit) {
      char text[256];
      LoadText(string_ids::MenusExceeded, text, sizeof text);
      Tell(text, MB_ICONHAND);
      return false;
    }

    HMENU test = CreateMenu();
    if (test == 0) return false;
    DestroyMenu(test);

    // The first free slot rather than MenuCount: a bar that placed fewer popups than there are
    // menus would otherwise have the new menu overwrite a live one.
    int s = FirstFreeSlot();
    if (s < 0) return false;
    CopyText(MenuTable[s].szName, MenuNameSize, EditMenuName);
    MenuTable[s].bIndex = BYTE(s);
    MenuTable[s].bInUse = 1;
    return true;
  });
}

int AddItem(const char* command, int confirm) {
  if (command == nullptr) command = "";
  int chosen = TakeChosenSlot();

  if (confirm != 0) {
    char format[256];
    char text[256];
    LoadText(string_ids::PlaceItemQuestion, format, sizeof format);
    // The chosen menu by its whole title: EditMenuName holds no more than 39 characters, and
    // two long titles alike in those would read as one menu.
    const char* menu = InUse(chosen) ? MenuTable[chosen].szName : EditMenuName;
    FormatText(text, sizeof text, format, command, menu, EditItemName);
    if (Tell(text, MB_OKCANCEL) == IDCANCEL) return 0;
  }
  std::string title = TitleOf(chosen);
  return ChangeMenus([&](bool tookUp) {
    if (!FoundAgain(tookUp, chosen, title)) return false;
    int h = RecordsHeld();
    if (h + 1 > ItemSlots) {
      char text[256];
      LoadText(string_ids::ItemsExceeded, text, sizeof text);
      Tell(text, MB_ICONHAND);
      return false;
    }

    int s = chosen >= 0 ? chosen : SlotTitled(true);
    if (!InUse(s)) return false;

    ITEMREC* record = new (std::nothrow) ITEMREC{};
    if (record == nullptr) return false;
    ItemTable[h].reset(record);
    record->bMenu = BYTE(s);
    CopyText(record->szWorkDir, WorkDirSize, EditWorkDir);
    CopyText(record->szName, ItemNameSize, EditItemName);
    CopyText(record->szCommand, CommandSize, command);
    record->bShow = BYTE(ChosenShow);
    record->bInUse = 1;
    record->bSeq = BYTE(h + 1);
    ItemCount = std::int16_t(h + 1);
    return true;
  });
}

void RenameMenu() {
  int chosen = TakeChosenSlot();
  std::string title = TitleOf(chosen);
  ChangeMenus([&](bool tookUp) {
    if (!FoundAgain(tookUp, chosen, title)) return false;
    EditMenuSlot = chosen;
    int s = MenuToChange();
    if (s >= 0) CopyText(MenuTable[s].szName, MenuNameSize, EditItemName);
    return true;
  });
}

void RemoveMenu() {
  int chosen = TakeChosenSlot();
  std::string title = TitleOf(chosen);
  ChangeMenus([&](bool tookUp) {
    if (!FoundAgain(tookUp, chosen, title)) return false;
    // Every popup is still in its slot here, so the removed menu's popup goes with the others;
    // the teardown after the save then finds no user title left, so no popup goes twice.
    DestroyMenuBar(MenuCount);

    EditMenuSlot = chosen;
    int s = MenuToChange();
    if (s >= 0) {
      MenuTable[s].szName[0] = '\0';
      MenuTable[s].bInUse = 0;
      // A record with an empty name is treated like any other: left in the removed slot it
      // would fall to the menu that moves there, or off the bar; left unnumbered behind it, to
      // the neighbouring menu.
      int held = RecordsHeld();
      for (int k = 0; k < held; ++k) {
        ITEMREC& record = *ItemTable[k];
        if (record.bMenu == s) {
          record.szName[0] = '\0';
          record.bInUse = 0;
        } else if (record.bMenu > s) {
          --record.bMenu;
        }
      }
    }
    return true;
  });
}

int RemoveItem(int index) {
  RecordMark chosen = MarkRecord(index);
  return ChangeMenus([&](bool tookUp) {
    if (tookUp) {
      index = FindRecordAgain(chosen, index);
      if (index < 0) {
        TellMenusChanged();
        return false;
      }
    }
    if (index >= 0 && index < RecordsHeld()) ItemTable[index]->bInUse = 0;
    return true;
  });
}
