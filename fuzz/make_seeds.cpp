// Writes the seed inputs: stores made and saved by the store code itself (a small one and a full
// one), and a small settings file in the old layout.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/host/drive_map.h"
#include "store/store_file.h"
#include "store/tables.h"

namespace {

// Fills slots from 0 without gaps, numbering titles from 1: slot 0 becomes Menu 1. The count must
// not exceed MenuSlots.
void AddMenus(int count) {
  for (int s = 0; s < count; ++s) {
    std::snprintf(MenuTable[s].szName, MenuNameSize, "Menu %d", s + 1);
    MenuTable[s].bIndex = BYTE(s);
    MenuTable[s].bInUse = 1;
  }
}

// Needs at least one menu, because the item's menu is a remainder by that number.
void AddItems(int count, int menus) {
  for (int k = 0; k < count; ++k) {
    ItemTable[k] = std::make_unique<ITEMREC>();
    // The names count down, so three items are called Program 003, 002 and 001. They are in
    // reverse order before the save, which gives the sort setting something to do.
    std::snprintf(ItemTable[k]->szName, ItemNameSize, "Program %03d", count - k);
    std::snprintf(ItemTable[k]->szCommand, CommandSize, "C:\\APPS\\PROG%d.EXE /x", k);
    std::strcpy(ItemTable[k]->szWorkDir, "C:\\");
    // Deals the items out in turn: with 2 menus, items 0, 1 and 2 go to menus 0, 1 and 0.
    ItemTable[k]->bMenu = BYTE(k % menus);
    ItemTable[k]->bSeq = BYTE(k + 1);
    ItemTable[k]->bInUse = 1;
  }
}

// Creates KELVANTO.STP in `dir` with the store code, then gives it the seed's own name.
bool WriteStoreSeed(const std::string& dir, const char* name, int menus, int items) {
  // Clears what the seed before left in memory; the records added below must follow the load,
  // which sets up the tables anew.
  ResetStoreTables();
  LoadStore();  // creates the file with the defaults
  AddMenus(menus);
  AddItems(items, menus);
  std::strcpy(Settings.szStartup[0], "C:\\APPS\\CLOCK.EXE");
  Settings.wStartupShow[0] = 5;
  Settings.fSort = 1;
  SaveStore();
  std::error_code failed;
  // Moving the file away also lets the next seed begin without a store file in the directory.
  std::filesystem::rename(dir + "/KELVANTO.STP", dir + "/" + name, failed);
  return !failed;
}

bool WriteIniSeed(const std::string& dir) {
  // Binary mode keeps the written line ends exactly as they are spelled out below.
  std::ofstream ini(dir + "/small.ini", std::ios::binary);
  ini << "[Startup]\r\nOnTop=1\r\nLocation=0\r\nSTotal=2\r\nSCmnd 1=C:\\APPS\\CLOCK.EXE\r\n"
         "SCmnd 2=\"C:\\APPS\\MAIL.EXE -q\"\r\n\r\n[Menues]\r\nTotal=1\r\nMenu 1=Tools\r\n\r\n"
         "[Tools]\r\n; a comment\r\nETotal=1\r\nEntry 1=Editor\r\nRun 1=C:\\APPS\\EDIT.EXE\r\n";
  return bool(ini);
}

// The first file touches many parts of the format: localized names, escapes, quoted arguments, an
// escaped semicolon inside a list and a second group after the main one. The second is a link, not
// an application, and has CRLF line ends.
bool WriteDesktopSeeds(const std::string& dir) {
  std::ofstream full(dir + "/full.desktop", std::ios::binary);
  full << "# a comment\n[Desktop Entry]\nType=Application\nName=Text Editor\n"
          "Name[de]=Texteditor\nName[sr@latin]=Ure\\sdjivac\nExec=edit --new \"%f\" %U\n"
          "TryExec=sh\nPath=/srv\nIcon=edit\nTerminal=false\nCategories=Utility;TextEditor;\n"
          "OnlyShowIn=XFCE;GNOME;\nNotShowIn=KDE\\;X;\nHidden=false\nNoDisplay=false\n"
          "[Desktop Action New]\nName=New\nExec=edit --new\n";
  std::ofstream link(dir + "/link.desktop", std::ios::binary);
  link << "[Desktop Entry]\r\nType=Link\r\nName=Site\r\nURL=http://example.org/\r\n";
  return bool(full) && bool(link);
}

}  // namespace

// make_seeds STORE_DIR INI_DIR [DESKTOP_DIR]
int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: make_seeds STORE_DIR INI_DIR [DESKTOP_DIR]\n");
    return 1;
  }
  const std::string storeDir = std::filesystem::absolute(argv[1]).lexically_normal().string();
  const std::string iniDir = std::filesystem::absolute(argv[2]).lexically_normal().string();
  std::string dos;
  // A directory that has no DOS path cannot serve as the program directory, so the run ends with
  // 1.
  if (!host::HostToDos(storeDir, dos)) return 1;
  // Has to be set before the first store seed: the store code finds its file through ProgramDir,
  // while the rename looks for it in storeDir, and both must mean the same directory.
  std::snprintf(ProgramDir, sizeof ProgramDir, "%s\\", dos.c_str());
  // The chain stops at the first failure, so later seeds are not written after it.
  bool ok = WriteStoreSeed(storeDir, "small.stp", 2, 3) &&
            WriteStoreSeed(storeDir, "full.stp", MenuSlots, ItemSlots) && WriteIniSeed(iniDir);
  if (argc == 4) ok = ok && WriteDesktopSeeds(argv[3]);
  return ok ? 0 : 1;
}
