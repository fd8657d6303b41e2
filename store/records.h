// The store's records: byte images of the file, kept in memory in exactly this layout.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "platform/win/types.h"

// Records go to and from the file without byte swapping, so an nItems of 5 must lie in memory as
// 05 00, just as in the file.
static_assert(std::endian::native == std::endian::little,
              "the records are little-endian byte images");

// The file holds all 20 slots, used or not, so another count would move the settings and every
// item behind them.
constexpr int MenuSlots = 20;
constexpr int ItemSlots = 200;
constexpr int StartupLines = 10;
constexpr int GaugeSlots = 10;

// The text sizes include the closing NUL: 81 bytes hold at most 80 characters.
constexpr int MenuNameSize = 81;
constexpr int ItemNameSize = 81;
constexpr int CommandSize = 129;
constexpr int WorkDirSize = 129;
constexpr int StartupLineSize = 81;

#pragma pack(push, 1)

// 81 name bytes, three single bytes and three 16-bit fields make 90; bPad brings hMenu to the even
// offset 84. The run-time fields are written with the rest, but a load puts back the values memory
// held before it.
struct MENUREC {
  char szName[MenuNameSize];
  BYTE bIndex;
  BYTE bInUse;
  BYTE bPad;
  WORD hMenu;           // run-time
  std::int16_t xLeft;   // run-time
  std::int16_t xRight;  // run-time
};

// 81 + 129 + 129 text bytes and five single ones make 344. bMenu is the MenuTable slot of the
// item's menu. Setting bInUse to 0 only marks the record; the next save drops it and closes the
// gap.
struct ITEMREC {
  char szName[ItemNameSize];
  char szCommand[CommandSize];
  char szWorkDir[WorkDirSize];
  BYTE bShow;
  BYTE bMenu;
  BYTE bSeq;
  BYTE bInUse;
  BYTE bSpare;
};

// hwnd and nLast keep their values in memory across a load. In a new store, slots 2 to 7 get nType
// 0 to 5, and slots 8 and 9 get -1.
struct GAUGESLOT {
  WORD hwnd;  // run-time
  BYTE bSpare1[8];
  std::int16_t nType;
  WORD nLast;  // run-time
  BYTE bSpare2[20];
};

using StartupList = char[StartupLines][StartupLineSize];

struct SETTINGSREC {
  char szReserved[81];
  StartupList szStartup;
  // The startup lines end at 81 + 10 * 81 = 891; this byte puts the words that follow at even
  // offsets.
  BYTE bPad;
  WORD wStartupShow[StartupLines];
  WORD wReserved912;
  WORD wReserved914;
  WORD fOnTop;
  WORD fAtBottom;
  WORD fInfoBar;
  WORD wSpare922;
  // Nonzero makes each save sort the item records by name.
  WORD fSort;
  // The number of item records behind the header. A save sets it after dropping removed records; a
  // load takes a negative value as 0 and one above 200 as 200.
  std::int16_t nItems;
  std::int16_t nWarning;
  WORD fPercent;
  WORD fBlue;
  GAUGESLOT Slots[GaugeSlots];
  BYTE bSpareTail[50];
};

#pragma pack(pop)

// These checks stop the build when a changed field would shift the layout, since existing store
// files would then be misread.
static_assert(sizeof(MENUREC) == 90);
static_assert(offsetof(MENUREC, szName) == 0);
static_assert(offsetof(MENUREC, bIndex) == 81);
static_assert(offsetof(MENUREC, bInUse) == 82);
static_assert(offsetof(MENUREC, bPad) == 83);
static_assert(offsetof(MENUREC, hMenu) == 84);
static_assert(offsetof(MENUREC, xLeft) == 86);
static_assert(offsetof(MENUREC, xRight) == 88);

static_assert(sizeof(ITEMREC) == 344);
static_assert(offsetof(ITEMREC, szName) == 0);
static_assert(offsetof(ITEMREC, szCommand) == 81);
static_assert(offsetof(ITEMREC, szWorkDir) == 210);
static_assert(offsetof(ITEMREC, bShow) == 339);
static_assert(offsetof(ITEMREC, bMenu) == 340);
static_assert(offsetof(ITEMREC, bSeq) == 341);
static_assert(offsetof(ITEMREC, bInUse) == 342);
static_assert(offsetof(ITEMREC, bSpare) == 343);

static_assert(sizeof(GAUGESLOT) == 34);
static_assert(offsetof(GAUGESLOT, hwnd) == 0);
static_assert(offsetof(GAUGESLOT, bSpare1) == 2);
static_assert(offsetof(GAUGESLOT, nType) == 10);
static_assert(offsetof(GAUGESLOT, nLast) == 12);
static_assert(offsetof(GAUGESLOT, bSpare2) == 14);

static_assert(sizeof(SETTINGSREC) == 1324);
static_assert(offsetof(SETTINGSREC, szReserved) == 0);
static_assert(offsetof(SETTINGSREC, szStartup) == 81);
static_assert(offsetof(SETTINGSREC, bPad) == 891);
static_assert(offsetof(SETTINGSREC, wStartupShow) == 892);
static_assert(offsetof(SETTINGSREC, wReserved912) == 912);
static_assert(offsetof(SETTINGSREC, wReserved914) == 914);
static_assert(offsetof(SETTINGSREC, fOnTop) == 916);
static_assert(offsetof(SETTINGSREC, fAtBottom) == 918);
static_assert(offsetof(SETTINGSREC, fInfoBar) == 920);
static_assert(offsetof(SETTINGSREC, wSpare922) == 922);
static_assert(offsetof(SETTINGSREC, fSort) == 924);
static_assert(offsetof(SETTINGSREC, nItems) == 926);
static_assert(offsetof(SETTINGSREC, nWarning) == 928);
static_assert(offsetof(SETTINGSREC, fPercent) == 930);
static_assert(offsetof(SETTINGSREC, fBlue) == 932);
static_assert(offsetof(SETTINGSREC, Slots) == 934);
static_assert(offsetof(SETTINGSREC, bSpareTail) == 1274);

constexpr int MenuTableBytes = MenuSlots * int(sizeof(MENUREC));  // 1800
constexpr int SettingsBytes = int(sizeof(SETTINGSREC));           // 1324
constexpr int StoreHeaderBytes = MenuTableBytes + SettingsBytes;  // 3124
constexpr int ItemBytes = int(sizeof(ITEMREC));                   // 344
// 3124 + 200 * 344 = 71924. Readers that compare whole files ask for one byte more, so that a
// longer file shows.
constexpr int LargestStoreBytes = StoreHeaderBytes + ItemSlots * ItemBytes;
static_assert(StoreHeaderBytes == 3124);
static_assert(LargestStoreBytes == 71924);
