/*
 * Fills a combo box with the menus that can be chosen and translates between its entries and menu
 * table slots. Position and slot differ as soon as a slot is skipped: with slots 0 and 2 offered,
 * entry 1 stands for slot 2. Each entry therefore carries its slot as item data, and both look-ups
 * read that instead of the position.
 */
#include "dialogs/menu_list.h"

#include "platform/win/dialogs.h"
#include "store/bounded_text.h"
#include "store/tables.h"

std::vector<OfferedMenu> OfferedMenus() {
  std::vector<OfferedMenu> offered;
  for (int slot = 0; slot < MenuSlots; ++slot) {
    const MENUREC& menu = MenuTable[slot];
    if (menu.bInUse != 0 && menu.szName[0] != '\0') offered.push_back({slot, menu.szName});
  }
  return offered;
}

void FillMenuList(HWND dialog, int listId) {
  for (const OfferedMenu& menu : OfferedMenus()) {
    // Inserted at the end: the entries keep slot order although the list has the sorted style.
    LRESULT at = SendDlgItemMessage(dialog, listId, CB_INSERTSTRING, WPARAM(-1),
                                    reinterpret_cast<LPARAM>(menu.title.c_str()));
    if (at >= 0) SendDlgItemMessage(dialog, listId, CB_SETITEMDATA, WPARAM(at), LPARAM(menu.slot));
  }
}

int ListPositionOfSlot(HWND dialog, int listId, int slot) {
  int count = int(SendDlgItemMessage(dialog, listId, CB_GETCOUNT, 0, 0));
  for (int k = 0; k < count; ++k) {
    if (SendDlgItemMessage(dialog, listId, CB_GETITEMDATA, WPARAM(k), 0) == slot) return k;
  }
  return -1;
}

int ChosenMenu(HWND dialog, int listId, char* name, int size) {
  // Emptied first, so that both early returns leave an empty name behind.
  CopyText(name, size, "");
  LRESULT chosen = SendDlgItemMessage(dialog, listId, CB_GETCURSEL, 0, 0);
  if (chosen < 0) return -1;
  LRESULT length = SendDlgItemMessage(dialog, listId, CB_GETLBTEXTLEN, WPARAM(chosen), 0);
  if (length < 0) return -1;
  // CB_GETLBTEXT is given no buffer size, so the whole title goes into a string with room for the
  // NUL, and the cut to size happens in the copy afterwards.
  std::string title(std::size_t(length) + 1, '\0');
  SendDlgItemMessage(dialog, listId, CB_GETLBTEXT, WPARAM(chosen),
                     reinterpret_cast<LPARAM>(title.data()));
  CopyText(name, size, title.c_str());
  return int(SendDlgItemMessage(dialog, listId, CB_GETITEMDATA, WPARAM(chosen), 0));
}
