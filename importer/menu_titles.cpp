#include "importer/menu_titles.h"

#include <cstring>

#include "importer/application_dirs.h"
#include "platform/host/bounded_read.h"
#include "platform/host/desktop_entry.h"
#include "platform/win/kernel.h"
#include "store/bounded_text.h"
#include "store/records.h"

namespace {

// The desktop-directories file that translates each kind's category, in the kinds' order.
constexpr const char* DirectoryFiles[MenuKinds] = {
    "lxde-audio-video.directory",  "lxde-development.directory",  "lxde-education.directory",
    "lxde-game.directory",         "lxde-graphics.directory",     "lxde-network.directory",
    "lxde-office.directory",       "lxde-science-math.directory", "lxde-settings.directory",
    "lxde-system-tools.directory", "lxde-utility.directory",      "lxde-other.directory",
};

constexpr std::size_t MostDirectoryFileBytes = 1 << 16;

std::string DoubledAmpersands(const std::string& text) {
  std::string doubled;
  for (char c : text) {
    doubled += c;
    if (c == '&') doubled += '&';
  }
  return doubled;
}

// A title as the menu's field holds it: an '&' doubled, cut to the field.
std::string AsStored(const std::string& title) {
  char field[MenuNameSize];
  CopyText(field, MenuNameSize, DoubledAmpersands(title).c_str());
  return field;
}

// The kind's file in the first data directory that has one; false when none has it.
bool ReadDirectoryFile(const std::vector<std::string>& dataDirs, const char* file,
                       const std::string& locale, host::DesktopEntry& entry) {
  for (const std::string& dir : dataDirs) {
    std::string text;
    std::string path = dir + "/desktop-directories/" + file;
    if (host::ReadRegularFile(path, MostDirectoryFileBytes, text) != host::FileRead::Read) continue;
    if (host::ParseDesktopEntry(text, locale, entry)) return true;
    entry = host::DesktopEntry{};
  }
  return false;
}

}  // namespace

bool MenuTitles::Names(int kind, const char* title) const {
  if (lstrcmp(title, shown[kind].c_str()) == 0 || lstrcmp(title, MenuTitle(kind)) == 0) return true;
  for (const std::string& spelling : spellings[kind]) {
    if (lstrcmp(title, spelling.c_str()) == 0) return true;
  }
  return false;
}

int MenuTitles::KindTitled(const char* title) const {
  for (int kind = 0; kind < MenuKinds; ++kind) {
    if (Names(kind, title)) return kind;
  }
  return -1;
}

MenuTitles MenuTitlesFrom(const std::vector<std::string>& dataDirs, const std::string& locale) {
  MenuTitles titles;
  for (int kind = 0; kind < MenuKinds; ++kind) {
    titles.shown[kind] = MenuTitle(kind);
    host::DesktopEntry entry;
    if (!ReadDirectoryFile(dataDirs, DirectoryFiles[kind], locale, entry)) continue;
    for (const std::string& name : entry.translatedNames) {
      titles.spellings[kind].push_back(AsStored(name));
    }
    // Without a name for the language the file gives its own English one, which stays unused.
    if (entry.localizedName != entry.name) titles.shown[kind] = AsStored(entry.localizedName);
  }
  return titles;
}

MenuTitles UsersMenuTitles() {
  return MenuTitlesFrom(DataDirs(), host::MessagesLocale());
}
