// A menu or an item chosen in tables that have since been loaded anew (another program changed
// the store), found again in the new tables; where it is gone, the user is told so.
#pragma once

#include "store/records.h"

// A record as it was chosen, and the title of its menu.
struct RecordMark {
  ITEMREC record{};
  char menuTitle[MenuNameSize] = {};
};

RecordMark MarkRecord(int index);
// The slot in use titled title: this slot when it still is, else the first one; -1 for none.
int FindMenuAgain(int slot, const char* title);
// The record with the marked name, command, work directory, show command and menu title: the
// one at index when it matches, else the first; -1 for none.
int FindRecordAgain(const RecordMark& mark, int index);
// Says that another program changed the menus and nothing was changed.
void TellMenusChanged();
