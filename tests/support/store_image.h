// A KELVANTO.STP built up by a test from the record types: the menu slots, the settings and the
// item records, written out as the file's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "store/records.h"

struct StoreImage {
  MENUREC menus[MenuSlots]{};
  SETTINGSREC settings{};
  std::vector<ITEMREC> items;

  // Plain settings: the InfoBar on with percentages, the bar at the top and not on top, no
  // gauges, no menus and no items.
  StoreImage();

  // A menu in that slot (bIndex = its slot).
  void AddMenu(int slot, const char* name);
  // A menu in the next free slot; the slot, or -1 when every slot is taken.
  int AddMenu(const char* name);
  // A record after the others; nItems counts the records.
  void AddItem(const ITEMREC& item);
  void AddItem(const char* name, const char* command, int menu, BYTE inUse = 1, BYTE show = 0);
  void SetStartup(int line, const char* command, WORD show);

  // The header followed by every record in `items`, whatever nItems says.
  std::vector<unsigned char> Bytes() const;
};

// A record in use, with its name, command, menu and sequence number.
ITEMREC MakeItem(const char* name, const char* command, int menu, int seq = 0);

// Writes a little-endian word at a byte offset.
void PutWord(std::vector<unsigned char>& bytes, std::size_t offset, std::int16_t value);
// Bytes of a string field up to its NUL (or its whole width when it holds none).
std::string FieldText(const char* field, int width);

// Byte offsets of the settings flags within the file.
constexpr std::size_t FileOffsetOfOnTop = MenuTableBytes + offsetof(SETTINGSREC, fOnTop);
constexpr std::size_t FileOffsetOfAtBottom = MenuTableBytes + offsetof(SETTINGSREC, fAtBottom);
constexpr std::size_t FileOffsetOfInfoBar = MenuTableBytes + offsetof(SETTINGSREC, fInfoBar);
