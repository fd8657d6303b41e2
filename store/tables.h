// The in-memory store shared by both programs: menu slots, settings and item records.
#pragma once

#include <cstdint>
#include <memory>

#include "store/records.h"

extern MENUREC MenuTable[MenuSlots];
extern SETTINGSREC Settings;
// Entries 0 .. h-1 hold records without gaps; the rest are empty.
extern std::unique_ptr<ITEMREC> ItemTable[ItemSlots];

// Items placed on the bar; command ids below it are items.
extern std::int16_t ItemCount;
// User popups on the bar.
extern std::int16_t MenuCount;

// Drive and directory of the running program, ending in a backslash; set at start-up.
extern char ProgramDir[256];

// Number of records held (the filled entries at the front of ItemTable).
int RecordsHeld();
// Frees every record and zeroes the tables, the settings and both counts; a save failure told
// before is forgotten.
void ResetStoreTables();
// Ends a string field inside its width, so that no string is taken beyond its field.
void EndStringInField(char* field, int width);
