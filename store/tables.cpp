/*
 * Holds the one copy of the in-memory store; its filled records are counted by scanning ItemTable
 * up to the first empty entry, so a gap would hide the records behind it.
 */
#include "store/tables.h"

#include <cstring>

MENUREC MenuTable[MenuSlots];
SETTINGSREC Settings;
std::unique_ptr<ITEMREC> ItemTable[ItemSlots];
std::int16_t ItemCount = 0;
std::int16_t MenuCount = 0;
char ProgramDir[256];

int RecordsHeld() {
  int held = 0;
  while (held < ItemSlots && ItemTable[held]) ++held;
  return held;
}

void ResetStoreTables() {
  for (auto& entry : ItemTable) entry.reset();
  std::memset(MenuTable, 0, sizeof MenuTable);
  std::memset(&Settings, 0, sizeof Settings);
  ItemCount = 0;
  MenuCount = 0;
}

void EndStringInField(char* field, int width) {
  field[width - 1] = '\0';
}
