/*
 * Turns one OldFile into both ends of a converter test: the INI text that goes in and the store
 * bytes that should come out. IniText walks the model in file order, while ExpectedStore starts
 * from an image of zeros at its full size and puts menus, settings and items in at fixed offsets.
 * The offsets are plain numbers instead of the store's record structs, so a changed struct layout
 * shows up as a difference in the bytes.
 */
#include "tests/converter/old_file.h"

#include <cstdint>
#include <cstring>

namespace {

std::string Line(const std::string& key, const std::string& value) {
  return key + "=" + value + "\r\n";
}

std::string Numbered(const char* pattern, size_t k) {
  return pattern + std::string(" ") + std::to_string(k);
}

// A declared count may disagree with the lines that follow, so a test can write a wrong total: 5
// declared over 2 listed gives 5.
int CountOf(int declared, size_t listed) {
  return declared == ListedTotal ? int(listed) : declared;
}

// File offsets of the store.
constexpr size_t MenuBytes = 90;
constexpr size_t SettingsAt = 1800;
constexpr size_t ItemsAt = 3124;
constexpr size_t ItemBytes = 344;

// Copies no terminator and checks no length. The zeros already in the image end the string, so the
// text must be shorter than its field.
void PutString(std::string& image, size_t at, const std::string& text) {
  std::memcpy(image.data() + at, text.data(), text.size());
}

// Stores the low byte first: 5 becomes 05 00, and -1 becomes FF FF.
void PutWord(std::string& image, size_t at, int value) {
  auto word = std::uint16_t(value);
  image[at] = char(word & 0xFF);
  image[at + 1] = char(word >> 8);
}

}  // namespace

std::string IniText(const OldFile& file) {
  std::string text = "[Startup]\r\n";
  if (!file.onTop.empty()) text += Line("OnTop", file.onTop);
  if (!file.location.empty()) text += Line("Location", file.location);
  text += Line("STotal", std::to_string(CountOf(file.sTotal, file.startup.size())));
  for (size_t k = 1; k <= file.startup.size(); ++k) {
    text += Line(Numbered("SCmnd", k), file.startup[k - 1]);
  }
  text += "\r\n[Menues]\r\n";
  text += Line("Total", std::to_string(CountOf(file.total, file.menus.size())));
  for (size_t k = 1; k <= file.menus.size(); ++k) {
    text += Line(Numbered("Menu", k), file.menus[k - 1].title);
  }
  for (const OldMenu& menu : file.menus) {
    text += "\r\n[" + menu.title + "]\r\n";
    // ETotal is the one count key that can be left out.
    if (menu.eTotal != OmittedTotal) {
      text += Line("ETotal", std::to_string(CountOf(menu.eTotal, menu.entries.size())));
    }
    for (size_t k = 1; k <= menu.entries.size(); ++k) {
      text += Line(Numbered("Entry", k), menu.entries[k - 1].name);
      text += Line(Numbered("Run", k), menu.entries[k - 1].command);
    }
  }
  return text;
}

// The location and workDir's absence from the INI text have no say here; the caller passes the
// expected flags, which are not derived from file.onTop.
std::string ExpectedStore(const OldFile& file, ExpectedFlags flags) {
  size_t items = 0;
  for (const OldMenu& menu : file.menus) items += menu.entries.size();
  std::string image(ItemsAt + ItemBytes * items, '\0');

  for (size_t s = 0; s < file.menus.size(); ++s) {
    PutString(image, MenuBytes * s, file.menus[s].title);
    image[MenuBytes * s + 81] = char(s);  // bIndex
    image[MenuBytes * s + 82] = 1;        // bInUse
  }

  for (size_t k = 0; k < file.startup.size(); ++k) {
    PutString(image, SettingsAt + 81 + 81 * k, file.startup[k]);
    // A filled line is expected with show code 5, an empty one with 0.
    PutWord(image, SettingsAt + 892 + 2 * k, file.startup[k].empty() ? 0 : 5);
  }
  PutWord(image, SettingsAt + 916, flags.onTop);
  PutWord(image, SettingsAt + 918, flags.atBottom);
  PutWord(image, SettingsAt + 920, 1);  // fInfoBar
  PutWord(image, SettingsAt + 926, int(items));
  PutWord(image, SettingsAt + 930, 1);  // fPercent
  for (size_t g = 2; g <= 7; ++g) PutWord(image, SettingsAt + 934 + 34 * g + 10, int(g - 2));
  for (size_t g = 8; g <= 9; ++g) PutWord(image, SettingsAt + 934 + 34 * g + 10, -1);

  size_t at = ItemsAt;
  for (size_t s = 0; s < file.menus.size(); ++s) {
    const auto& entries = file.menus[s].entries;
    // The offset runs on across menus, so items lie without gaps. With menus of 2 and 1 entries,
    // the third record is at 3124 + 2 * 344 = 3812 with bMenu 1 and bSeq 0.
    for (size_t k = 0; k < entries.size(); ++k, at += ItemBytes) {
      PutString(image, at, entries[k].name);
      PutString(image, at + 81, entries[k].command);
      PutString(image, at + 210, entries[k].workDir);
      image[at + 340] = char(s);  // bMenu
      image[at + 341] = char(k);  // bSeq
      image[at + 342] = 1;        // bInUse
    }
  }
  return image;
}
