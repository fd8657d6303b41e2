// The menus a dialog offers in its menu list: every slot in use with a title, in slot order.
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

struct OfferedMenu {
  int slot;
  std::string title;
};

std::vector<OfferedMenu> OfferedMenus();
// Appends the offered menus to the combo box, each keeping its slot as the entry's data, so a
// chosen title too long for the scratch buffer still names its menu.
void FillMenuList(HWND dialog, int listId);
// The list entry that shows this slot; -1 when the slot is not offered.
int ListPositionOfSlot(HWND dialog, int listId, int slot);
// The chosen entry: its title into name (cut to the buffer) and its slot as the result; an empty
// name and -1 when nothing is chosen.
int ChosenMenu(HWND dialog, int listId, char* name, int size);
