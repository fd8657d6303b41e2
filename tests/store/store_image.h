// Store files built byte by byte from the record types, for tests and seeds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/records.h"

struct StoreImage {
  MENUREC menus[MenuSlots]{};
  SETTINGSREC settings{};
  std::vector<ITEMREC> items;

  // Adds a menu in the next free slot (bIndex = its slot) and returns the slot.
  int AddMenu(const char* name);
  // Adds an item and sets nItems to the number of items.
  void AddItem(const ITEMREC& item);
  // Header followed by every record in `items`, whatever nItems says.
  std::vector<unsigned char> Bytes() const;
};

ITEMREC MakeItem(const char* name, const char* command, int menu, int seq = 0);

// Writes a little-endian word at a byte offset.
void PutWord(std::vector<unsigned char>& bytes, std::size_t offset, std::int16_t value);
// Bytes of a string field up to its NUL (or its whole width when it holds none).
std::string FieldText(const char* field, int width);
