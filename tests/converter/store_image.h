// Fields of a store file's bytes, read through the shared record layout.
#pragma once

#include <cstring>
#include <string>

#include "store/records.h"

// The record is copied out because bytes in a string need not be aligned for it. The slot is not
// checked against the image's size.
inline MENUREC MenuAt(const std::string& image, int slot) {
  MENUREC menu;
  std::memcpy(&menu, image.data() + slot * sizeof menu, sizeof menu);
  return menu;
}

inline SETTINGSREC SettingsOf(const std::string& image) {
  SETTINGSREC settings;
  std::memcpy(&settings, image.data() + MenuTableBytes, sizeof settings);
  return settings;
}

// Items follow the header in one run, so k counts through all menus, not within one.
inline ITEMREC ItemAt(const std::string& image, int k) {
  ITEMREC item;
  std::memcpy(&item, image.data() + StoreHeaderBytes + k * sizeof item, sizeof item);
  return item;
}

inline int MenusInUse(const std::string& image) {
  int used = 0;
  for (int s = 0; s < MenuSlots; ++s) used += MenuAt(image, s).bInUse != 0;
  return used;
}

// A line counts when its first character is not NUL, so empty lines between filled ones do no
// harm.
inline int StartupLinesHeld(const std::string& image) {
  SETTINGSREC settings = SettingsOf(image);
  int held = 0;
  for (const auto& line : settings.szStartup) held += line[0] != '\0';
  return held;
}
