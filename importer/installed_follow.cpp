/*
 * Compares two lists of applications and edits the shared item table by the difference.
 * OfferedApplications builds such a list from the application folders. FollowOffered takes an
 * earlier and a later one, clears the items of applications that went, then imports those that
 * came.
 */
#include "importer/installed_follow.h"

#include "importer/application_dirs.h"
#include "importer/entry_files.h"
#include "importer/import_plan.h"
#include "store/tables.h"

namespace {

// The same entry in the same kind's menu: one whose categories changed moves.
bool SameOffer(const Application& a, const Application& b) {
  return a.command == b.command && a.kind == b.kind;
}

bool Offers(const std::vector<Application>& apps, const Application& app) {
  for (const Application& other : apps) {
    if (SameOffer(other, app)) return true;
  }
  return false;
}

bool InImportMenu(const ITEMREC& item, const MenuTitles& titles) {
  // Checked before bMenu indexes MenuTable. Below, kind 0 is a match too.
  if (item.bMenu >= MenuSlots) return false;
  const MENUREC& menu = MenuTable[item.bMenu];
  return menu.bInUse != 0 && titles.KindTitled(menu.szName) >= 0;
}

int TakeOut(const Application& gone, const MenuTitles& titles) {
  int removed = 0;
  for (int k = 0; k < RecordsHeld(); ++k) {
    ITEMREC& item = *ItemTable[k];
    if (item.bInUse == 0 || gone.command != item.szCommand || !InImportMenu(item, titles)) continue;
    // Clearing the flag leaves the record in place, so the loop's indexes stay valid.
    item.bInUse = 0;
    ++removed;
  }
  return removed;
}

}  // namespace

std::vector<Application> OfferedApplications() {
  std::vector<std::string> desktops = CurrentDesktops();
  std::vector<Application> apps;
  for (const EntryFile& file : FindEntryFiles(ApplicationDirs()).files) {
    Application app;
    if (ChooseEntry(file, desktops, app) == Skip::Taken) apps.push_back(std::move(app));
  }
  return apps;
}

FollowResult FollowOffered(const std::vector<Application>& before,
                           const std::vector<Application>& now, const std::string& workDir,
                           const MenuTitles& titles) {
  FollowResult result;
  for (const Application& app : before) {
    // TakeOut goes by command across the menus of all kinds, so it must precede the import: run
    // afterwards, it would also clear the new item of an application whose kind changed.
    if (!Offers(now, app)) result.removed += TakeOut(app, titles);
  }
  std::vector<Application> came;
  for (const Application& app : now) {
    if (!Offers(before, app)) came.push_back(app);
  }
  if (!came.empty()) result.added = ImportIntoTables(came, workDir, titles).Added();
  return result;
}
