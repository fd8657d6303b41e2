/*
 * Fills Settings, MenuTable and ItemTable from the old file through the profile calls, where a
 * missing number reads as 0 and a missing string as empty. ReadOldSettings takes the startup
 * values first, then the menus; a menu's title is also the name of the section from which
 * ReadMenuEntries reads its entries. EntryCount runs on across the menus and is both the next free
 * item slot and the number of records made.
 */
#include "converter/old_settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "converter/work_path.h"
#include "platform/win/kernel.h"
#include "platform/win/user.h"
#include "store/tables.h"

int EntryCount = 0;

namespace {

// Buffer sizes of the old file's strings, the NUL included.
constexpr int OldLineSize = 79;
constexpr int OldNameSize = 49;
constexpr int KeySize = 24;

int ReadInt(const char* section, const char* key) {
  return int(GetPrivateProfileInt(section, key, 0, OldSettingsFile));
}

void ReadNumberedString(const char* section, const char* pattern, int k, char* buffer, int size) {
  char key[KeySize];
  std::snprintf(key, sizeof key, pattern, k);
  GetPrivateProfileString(section, key, "", buffer, size, OldSettingsFile);
}

WORD AsFlag(int value) {
  return value != 0 ? 1 : 0;
}

}  // namespace

void ReadOldSettings() {
  EntryCount = 0;

  // Kept as the user had them, stored as flags of 0 or 1.
  Settings.fOnTop = AsFlag(ReadInt("Startup", "OnTop"));
  Settings.fAtBottom = AsFlag(ReadInt("Startup", "Location"));

  // A count above the table's size is cut to it; zero or a negative count skips the loop.
  int lines = std::min(ReadInt("Startup", "STotal"), StartupLines);
  for (int k = 1; k <= lines; ++k) {
    char line[OldLineSize];
    ReadNumberedString("Startup", "SCmnd %d", k, line, sizeof line);
    std::strcpy(Settings.szStartup[k - 1], line);
    // The old file knew no window state; a converted line starts normally.
    Settings.wStartupShow[k - 1] = line[0] != '\0' ? SW_SHOW : 0;
  }

  int menus = std::min(ReadInt("Menues", "Total"), MenuSlots);
  // After a failed allocation the remaining menus still get their titles; only their entries are
  // left out.
  int entriesGoOn = 1;
  for (int k = 1; k <= menus; ++k) {
    int s = k - 1;
    char title[OldNameSize];
    ReadNumberedString("Menues", "Menu %d", k, title, sizeof title);
    std::strcpy(MenuTable[s].szName, title);
    MenuTable[s].bIndex = BYTE(s);
    MenuTable[s].bInUse = 1;
    if (entriesGoOn) entriesGoOn = ReadMenuEntries(s, title);
  }
}

int ReadMenuEntries(int s, const char* title) {
  int total = ReadInt(title, "ETotal");
  for (int k = 1; k <= total && EntryCount < ItemSlots; ++k) {
    char name[OldNameSize];
    ReadNumberedString(title, "Entry %d", k, name, sizeof name);

    // Zeroed, so that the bytes behind each string are the same in every run.
    ITEMREC* record = new (std::nothrow) ITEMREC{};
    if (record == nullptr) return 0;
    ItemTable[EntryCount].reset(record);
    // The sequence restarts in each menu: the third entry of the second menu gets bSeq 2 and bMenu
    // 1.
    record->bSeq = BYTE(k - 1);
    record->bInUse = 1;
    record->bMenu = BYTE(s);
    record->bShow = 0;
    std::strcpy(record->szName, name);

    char command[OldLineSize];
    ReadNumberedString(title, "Run %d", k, command, sizeof command);
    std::strcpy(record->szCommand, command);

    WorkPathFromCommand(record->szCommand, record->szWorkDir, WorkDirSize);
    // Counted last, so a failed allocation leaves EntryCount at the records already filled.
    ++EntryCount;
  }
  return 1;
}
