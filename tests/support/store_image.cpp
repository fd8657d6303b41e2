/*
 * Builds a store in memory and flattens it to the bytes of its file. Menus and startup lines go
 * straight into fixed slots, while items are appended and counted in the settings. Bytes() then
 * copies the records as they lie in memory, so the result follows their declared layout.
 */
#include "tests/support/store_image.h"

#include <cstring>

namespace {

// Longer text is cut to width - 1 characters. strncpy fills the rest with zeros, so no old text
// remains behind a shorter name.
void PutString(char* field, int width, const char* text) {
  std::strncpy(field, text, std::size_t(width - 1));
  field[width - 1] = '\0';
}

void Append(std::vector<unsigned char>& out, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

}  // namespace

StoreImage::StoreImage() {
  settings.fInfoBar = 1;
  settings.fPercent = 1;
  // -1 marks a slot without a gauge; the zero left by initialization would be a gauge type.
  for (int g = 0; g < GaugeSlots; ++g) settings.Slots[g].nType = -1;
}

void StoreImage::AddMenu(int slot, const char* name) {
  PutString(menus[slot].szName, MenuNameSize, name);
  menus[slot].bIndex = BYTE(slot);
  menus[slot].bInUse = 1;
}

// Takes the lowest free slot, so with 0 and 2 in use the menu goes to slot 1.
int StoreImage::AddMenu(const char* name) {
  int slot = 0;
  while (slot < MenuSlots && menus[slot].bInUse != 0) ++slot;
  if (slot == MenuSlots) return -1;
  AddMenu(slot, name);
  return slot;
}

void StoreImage::AddItem(const ITEMREC& item) {
  items.push_back(item);
  // Set after the push so that the new record is counted. A test wanting a wrong count must change
  // nItems after its last AddItem.
  settings.nItems = std::int16_t(items.size());
}

void StoreImage::AddItem(const char* name, const char* command, int menu, BYTE inUse, BYTE show) {
  ITEMREC item = MakeItem(name, command, menu);
  item.bInUse = inUse;
  item.bShow = show;
  AddItem(item);
}

void StoreImage::SetStartup(int line, const char* command, WORD show) {
  PutString(settings.szStartup[line], StartupLineSize, command);
  settings.wStartupShow[line] = show;
}

// The order is fixed: menu table, settings, then items.
std::vector<unsigned char> StoreImage::Bytes() const {
  std::vector<unsigned char> out;
  Append(out, menus, sizeof menus);
  Append(out, &settings, sizeof settings);
  for (const auto& item : items) Append(out, &item, sizeof item);
  return out;
}

ITEMREC MakeItem(const char* name, const char* command, int menu, int seq) {
  // Zeroing first gives the fields not set here, and the tails of the strings, known bytes in the
  // file.
  ITEMREC item{};
  PutString(item.szName, ItemNameSize, name);
  PutString(item.szCommand, CommandSize, command);
  item.bMenu = BYTE(menu);
  item.bSeq = BYTE(seq);
  item.bInUse = 1;
  return item;
}

// Going through uint16_t keeps negative values well defined: -2 is stored as FE FF. at() throws
// when the offset lies outside the bytes.
void PutWord(std::vector<unsigned char>& bytes, std::size_t offset, std::int16_t value) {
  bytes.at(offset) = static_cast<unsigned char>(std::uint16_t(value) & 0xFF);
  bytes.at(offset + 1) = static_cast<unsigned char>(std::uint16_t(value) >> 8);
}

std::string FieldText(const char* field, int width) {
  // The search is bounded by the width, so a field without a NUL is not read past its end.
  const void* nul = std::memchr(field, '\0', std::size_t(width));
  std::size_t length =
      nul ? std::size_t(static_cast<const char*>(nul) - field) : std::size_t(width);
  return std::string(field, length);
}
