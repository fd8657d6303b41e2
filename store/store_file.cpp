#include "store/store_file.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/win/kernel.h"
#include "store/record_copy.h"
#include "store/tables.h"

namespace {

void FormatStorePath(char* path, int size) {
  std::snprintf(path, size, "%sKELVANTO.STP", ProgramDir);
}

bool HasNul(const char* field, int width) {
  return std::memchr(field, '\0', width) != nullptr;
}

void EndField(char* field, int width) {
  if (!HasNul(field, width)) EndStringInField(field, width);
}

struct RunTimeFields {
  WORD hMenu[MenuSlots];
  std::int16_t xLeft[MenuSlots];
  std::int16_t xRight[MenuSlots];
  WORD hwnd[GaugeSlots];
  WORD nLast[GaugeSlots];
};

RunTimeFields TakeRunTimeFields() {
  RunTimeFields kept;
  for (int s = 0; s < MenuSlots; ++s) {
    kept.hMenu[s] = MenuTable[s].hMenu;
    kept.xLeft[s] = MenuTable[s].xLeft;
    kept.xRight[s] = MenuTable[s].xRight;
  }
  for (int g = 0; g < GaugeSlots; ++g) {
    kept.hwnd[g] = Settings.Slots[g].hwnd;
    kept.nLast[g] = Settings.Slots[g].nLast;
  }
  return kept;
}

void PutBackRunTimeFields(const RunTimeFields& kept) {
  for (int s = 0; s < MenuSlots; ++s) {
    MenuTable[s].hMenu = kept.hMenu[s];
    MenuTable[s].xLeft = kept.xLeft[s];
    MenuTable[s].xRight = kept.xRight[s];
  }
  for (int g = 0; g < GaugeSlots; ++g) {
    Settings.Slots[g].hwnd = kept.hwnd[g];
    Settings.Slots[g].nLast = kept.nLast[g];
  }
}

// Reads the menu table and the settings block. Bytes the file does not hold keep their value in
// memory, and every string ends inside its field.
void ReadHeader(HFILE file) {
  RunTimeFields kept = TakeRunTimeFields();
  _lread(file, MenuTable, MenuTableBytes);
  _lread(file, &Settings, SettingsBytes);
  PutBackRunTimeFields(kept);
  for (auto& slot : MenuTable) EndField(slot.szName, MenuNameSize);
  for (auto& line : Settings.szStartup) EndField(line, StartupLineSize);
}

int RecordsToRead() {
  if (Settings.nItems < 0) return 0;
  if (Settings.nItems > ItemSlots) return ItemSlots;
  return Settings.nItems;
}

// Reads whole records only: a record cut short by the end of the file is not taken. A record
// left from the previous load is filled again rather than freed and made anew; those not
// needed are freed.
int ReadRecords(HFILE file, int wanted) {
  int read = 0;
  while (read < wanted) {
    if (!ItemTable[read]) {
      ITEMREC* fresh = new (std::nothrow) ITEMREC;
      if (fresh == nullptr) break;
      ItemTable[read].reset(fresh);
    }
    ITEMREC* record = ItemTable[read].get();
    if (_lread(file, record, ItemBytes) != UINT(ItemBytes)) break;
    EndField(record->szName, ItemNameSize);
    EndField(record->szCommand, CommandSize);
    EndField(record->szWorkDir, WorkDirSize);
    ++read;
  }
  for (int k = read; k < ItemSlots; ++k) ItemTable[k].reset();
  return read;
}

void CompactMenuSlots() {
  int kept = 0;
  for (int s = 0; s < MenuSlots; ++s) {
    if (MenuTable[s].bInUse == 0) continue;
    CopyMenuSlot(s, kept);
    ++kept;
  }
  for (int s = kept; s < MenuSlots; ++s) {
    MenuTable[s].bInUse = 0;
    MenuTable[s].szName[0] = '\0';
  }
}

int CompactItemRecords() {
  int held = RecordsHeld();
  int kept = 0;
  for (int k = 0; k < held; ++k) {
    if (ItemTable[k]->bInUse == 0) continue;
    CopyItem(k, kept);
    ++kept;
  }
  for (int k = kept; k < held; ++k) ItemTable[k].reset();
  return kept;
}

void SortItemsByName(int n) {
  for (int i = 0; i <= n - 2; ++i) {
    for (int j = i + 1; j <= n - 1; ++j) {
      if (lstrcmp(ItemTable[i]->szName, ItemTable[j]->szName) > 0) SwapItems(i, j);
    }
  }
}

}  // namespace

void SetNewStoreSettings() {
  Settings.fInfoBar = 1;
  Settings.fPercent = 1;
  Settings.wReserved912 = 0;
  Settings.wReserved914 = 0;
  Settings.nWarning = 0;
  Settings.fBlue = 0;
  for (int g = 2; g <= 7; ++g) Settings.Slots[g].nType = std::int16_t(g - 2);
  Settings.Slots[8].nType = -1;
  Settings.Slots[9].nType = -1;
}

void SetStoreDefaults() {
  for (auto& slot : MenuTable) slot.bInUse = 0;
  SetNewStoreSettings();
  Settings.fOnTop = 0;
  Settings.fAtBottom = 0;
  Settings.fSort = 0;
  Settings.nItems = 0;
}

void LoadStore() {
  char path[300];
  FormatStorePath(path, sizeof path);
  OFSTRUCT info;
  HFILE file = OpenFile(path, &info, OF_READWRITE);

  if (file != HFILE_ERROR) {
    ReadHeader(file);
    ItemCount = std::int16_t(ReadRecords(file, RecordsToRead()));
  } else {
    for (auto& entry : ItemTable) entry.reset();
    file = OpenFile(path, &info, OF_CREATE | OF_READWRITE);
    SetStoreDefaults();
    ItemCount = 0;
    _lwrite(file, MenuTable, MenuTableBytes);
    _lwrite(file, &Settings, SettingsBytes);
  }
  _lclose(file);
}

void SaveStore() {
  CompactMenuSlots();
  int n = CompactItemRecords();
  Settings.nItems = std::int16_t(n);
  if (Settings.fSort != 0) SortItemsByName(n);

  char path[300];
  FormatStorePath(path, sizeof path);
  OFSTRUCT info;
  HFILE file = OpenFile(path, &info, OF_READWRITE);
  if (file == HFILE_ERROR) return;
  _lwrite(file, MenuTable, MenuTableBytes);
  _lwrite(file, &Settings, SettingsBytes);
  for (int k = 0; k < n; ++k) _lwrite(file, ItemTable[k].get(), ItemBytes);
  _lclose(file);
}
