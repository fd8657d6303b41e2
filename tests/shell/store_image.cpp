/*
 * Builds a store file in memory from records that a test fills in. Menus and startup lines go into
 * fixed slots, items are appended in call order, and Bytes lays them out as menu table, settings,
 * then items.
 */
#include "tests/shell/store_image.h"

#include <cstring>

namespace {

// N comes from the field itself, so text longer than N - 1 characters is cut and the field still
// ends in a zero.
template <std::size_t N>
void CopyText(char (&field)[N], const char* text) {
  std::strncpy(field, text, N - 1);
  field[N - 1] = '\0';
}

void Append(std::vector<unsigned char>& bytes, const void* data, std::size_t size) {
  const auto* from = static_cast<const unsigned char*>(data);
  bytes.insert(bytes.end(), from, from + size);
}

}  // namespace

StoreImage::StoreImage() {
  settings.fInfoBar = 1;
  settings.fPercent = 1;
  for (int g = 0; g < GaugeSlots; ++g) settings.Slots[g].nType = -1;
}

void StoreImage::AddMenu(int slot, const char* name) {
  CopyText(menus[slot].szName, name);
  menus[slot].bIndex = BYTE(slot);
  menus[slot].bInUse = 1;
}

void StoreImage::AddItem(const char* name, const char* command, int menu, BYTE inUse, BYTE show) {
  ITEMREC item{};
  CopyText(item.szName, name);
  CopyText(item.szCommand, command);
  item.bMenu = BYTE(menu);
  item.bInUse = inUse;
  item.bShow = show;
  items.push_back(item);
}

void StoreImage::SetStartup(int line, const char* command, WORD show) {
  CopyText(settings.szStartup[line], command);
  settings.wStartupShow[line] = show;
}

std::vector<unsigned char> StoreImage::Bytes() const {
  // The count goes into a copy, which keeps Bytes const and settings as the test left it.
  SETTINGSREC counted = settings;
  counted.nItems = std::int16_t(items.size());
  std::vector<unsigned char> bytes;
  Append(bytes, menus, sizeof menus);
  Append(bytes, &counted, sizeof counted);
  for (const ITEMREC& item : items) Append(bytes, &item, sizeof item);
  return bytes;
}
