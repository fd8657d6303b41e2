// The contents of a KELVANTO.STP built up by a test: menu slots, settings and item records.
#pragma once

#include <vector>

#include "store/records.h"

struct StoreImage {
  MENUREC menus[MenuSlots]{};
  SETTINGSREC settings{};
  std::vector<ITEMREC> items;

  // Plain settings: the InfoBar on, the bar at the top and not on top, no gauges.
  StoreImage();

  void AddMenu(int slot, const char* name);
  // A record in the next ItemTable entry.
  void AddItem(const char* name, const char* command, int menu, BYTE inUse = 1, BYTE show = 0);
  void SetStartup(int line, const char* command, WORD show);

  // The file's bytes, with nItems counting the records.
  std::vector<unsigned char> Bytes() const;
};

// Byte offsets of the settings flags within the file.
constexpr std::size_t FileOffsetOfOnTop = MenuTableBytes + offsetof(SETTINGSREC, fOnTop);
constexpr std::size_t FileOffsetOfAtBottom = MenuTableBytes + offsetof(SETTINGSREC, fAtBottom);
constexpr std::size_t FileOffsetOfInfoBar = MenuTableBytes + offsetof(SETTINGSREC, fInfoBar);
