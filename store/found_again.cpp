/*
 * Recognises menus and records by their contents, since a slot number or table index may mean
 * something else once the store is loaded anew. MarkRecord has to run before that load, while the
 * index still names the chosen record. FindRecordAgain then compares the mark with the new tables,
 * where free slots and removed records never match.
 */
#include "store/found_again.h"

#include <cstring>

#include "platform/win/kernel.h"
#include "platform/win/user.h"
#include "resources/resource_ids.h"
#include "store/bounded_text.h"
#include "store/tables.h"
#include "values/program_values.h"

namespace {

bool HasTitle(int slot, const char* title) {
  return slot >= 0 && slot < MenuSlots && MenuTable[slot].bInUse != 0 &&
         lstrcmp(MenuTable[slot].szName, title) == 0;
}

const char* TitleOfMenu(int slot) {
  return slot >= 0 && slot < MenuSlots && MenuTable[slot].bInUse != 0 ? MenuTable[slot].szName : "";
}

// The menu is compared by title, not by number, so a record whose menu moved from slot 3 to slot 2
// still matches.
bool Matches(int index, const RecordMark& mark) {
  if (index < 0 || index >= RecordsHeld()) return false;
  const ITEMREC& record = *ItemTable[index];
  return record.bInUse != 0 && lstrcmp(record.szName, mark.record.szName) == 0 &&
         lstrcmp(record.szCommand, mark.record.szCommand) == 0 &&
         lstrcmp(record.szWorkDir, mark.record.szWorkDir) == 0 &&
         record.bShow == mark.record.bShow &&
         lstrcmp(TitleOfMenu(record.bMenu), mark.menuTitle) == 0;
}

}  // namespace

RecordMark MarkRecord(int index) {
  RecordMark mark;
  if (index < 0 || index >= RecordsHeld()) return mark;
  // A copy, not a pointer: loading the store refills or frees the records in place.
  mark.record = *ItemTable[index];
  CopyText(mark.menuTitle, sizeof mark.menuTitle, TitleOfMenu(mark.record.bMenu));
  return mark;
}

int FindMenuAgain(int slot, const char* title) {
  if (HasTitle(slot, title)) return slot;
  for (int s = 0; s < MenuSlots; ++s) {
    if (HasTitle(s, title)) return s;
  }
  return -1;
}

int FindRecordAgain(const RecordMark& mark, int index) {
  // Trying the old index first keeps the chosen one of two identical records if it has not moved.
  if (Matches(index, mark)) return index;
  for (int k = 0; k < RecordsHeld(); ++k) {
    if (Matches(k, mark)) return k;
  }
  return -1;
}

void TellMenusChanged() {
  char text[256];
  if (LoadString(hInst, string_ids::MenusChangedElsewhere, text, sizeof text) <= 0) text[0] = '\0';
  MessageBox(hMainWnd, text, "Kelvanto!", MB_OK | MB_ICONEXCLAMATION);
}
