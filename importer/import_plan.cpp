/*
 * Merges the chosen applications into MenuTable and ItemTable in memory. ImportIntoTables sorts
 * them so that each kind forms one run, finds or makes one menu for that run, and appends records
 * behind those held. The result points into the caller's vector, which must stay unchanged for as
 * long as the result is used.
 */
#include "importer/import_plan.h"

#include <algorithm>
#include <memory>

#include "importer/main_categories.h"
#include "platform/host/drive_map.h"
#include "platform/host/home_dir.h"
#include "platform/win/kernel.h"
#include "store/bounded_text.h"
#include "store/tables.h"

namespace {

int MenusInUse() {
  int n = 0;
  for (const MENUREC& slot : MenuTable) n += slot.bInUse != 0 ? 1 : 0;
  return n;
}

int SlotOfKind(const MenuTitles& titles, int kind) {
  for (int s = 0; s < MenuSlots; ++s) {
    if (MenuTable[s].bInUse != 0 && titles.Names(kind, MenuTable[s].szName)) return s;
  }
  return -1;
}

int FreeSlot() {
  for (int s = 0; s < MenuSlots; ++s) {
    if (MenuTable[s].bInUse == 0) return s;
  }
  return -1;
}

bool MenuHoldsCommand(int slot, const std::string& command) {
  for (int k = 0; k < RecordsHeld(); ++k) {
    const ITEMREC& item = *ItemTable[k];
    if (item.bInUse != 0 && item.bMenu == slot && lstrcmp(item.szCommand, command.c_str()) == 0) {
      return true;
    }
  }
  return false;
}

int MakeMenu(const std::string& title) {
  int s = FreeSlot();
  if (s < 0) return -1;
  MENUREC& slot = MenuTable[s];
  CopyText(slot.szName, MenuNameSize, title.c_str());
  slot.bIndex = BYTE(s);
  slot.bInUse = 1;
  return s;
}

// The number of records held is also the index of the first empty entry, so the caller must have
// checked that it is below ItemSlots. With 4 held, the record goes to index 4 with bSeq 5.
void AddRecord(int slot, const Application& app, const std::string& workDir) {
  int h = RecordsHeld();
  auto record = std::make_unique<ITEMREC>();
  CopyText(record->szName, ItemNameSize, app.name.c_str());
  CopyText(record->szCommand, CommandSize, app.command.c_str());
  CopyText(record->szWorkDir, WorkDirSize, workDir.c_str());
  record->bShow = 0;
  record->bMenu = BYTE(slot);
  record->bSeq = BYTE(h + 1);
  record->bInUse = 1;
  ItemTable[h] = std::move(record);
  ItemCount = std::int16_t(h + 1);
}

}  // namespace

std::string HomeWorkPath() {
  std::string dosPath;
  std::string home = host::HomeDirectory();
  if (home.empty() || !host::HostToDos(home, dosPath)) return "";
  // Added before the length test, so a path that fits only without its backslash is refused, not
  // cut.
  if (dosPath.empty() || dosPath.back() != '\\') dosPath += '\\';
  return dosPath.size() < std::size_t(WorkDirSize) ? dosPath : "";
}

int ImportResult::Added() const {
  int n = 0;
  for (const FilledMenu& menu : menus) n += int(menu.added.size());
  return n;
}

ImportResult ImportIntoTables(std::vector<Application>& apps, const std::string& workDir,
                              const MenuTitles& titles) {
  std::stable_sort(apps.begin(), apps.end(), [](const Application& a, const Application& b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    return lstrcmp(a.name.c_str(), b.name.c_str()) < 0;
  });
  ImportResult result;
  // Only the inner loop advances first; it takes at least one application each time, so the outer
  // loop ends.
  for (std::size_t first = 0; first < apps.size();) {
    int kind = apps[first].kind;
    FilledMenu menu{kind, SlotOfKind(titles, kind), false, {}};
    for (; first < apps.size() && apps[first].kind == kind; ++first) {
      const Application& app = apps[first];
      // Tested before the limits, so an item already there is reported as present even when the
      // table is full. Records added earlier in this run count as well: two applications with the
      // same command in one menu give one item.
      if (menu.slot >= 0 && MenuHoldsCommand(menu.slot, app.command)) {
        result.present.push_back(&app);
        continue;
      }
      if (RecordsHeld() >= ItemSlots) {
        result.noItemRoom.push_back(&app);
        continue;
      }
      if (menu.slot < 0 && MenusInUse() < MostMenus) {
        menu.slot = MakeMenu(titles.shown[kind]);
        menu.made = menu.slot >= 0;
      }
      if (menu.slot < 0) {
        result.noMenuRoom.push_back(&app);
        continue;
      }
      AddRecord(menu.slot, app, workDir);
      menu.added.push_back(&app);
    }
    if (!menu.added.empty()) result.menus.push_back(std::move(menu));
  }
  return result;
}
