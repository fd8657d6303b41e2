/*
 * Writes the outcome of an import as text: a line for each menu that took items, the totals, the
 * applications that found no room and, when verbose, those passed over. Menu names come from
 * MenuTable by slot, so the tables must still hold the import when this runs. That goes for a dry
 * run too, which differs only in its wording and in listing the items.
 */
#include "importer/import_report.h"

#include "importer/main_categories.h"
#include "platform/host/shown_text.h"
#include "store/records.h"
#include "store/tables.h"

namespace {

// Only 1 goes without the s, so none gives "0 items".
std::string Count(std::size_t n, const char* thing) {
  return std::to_string(n) + " " + thing + (n == 1 ? "" : "s");
}

void PrintItems(const std::vector<const Application*>& apps, std::ostream& out) {
  for (const Application* app : apps)
    out << "    " << ShownText(app->name) << "  " << ShownText(app->command) << "\n";
}

// The entries that did not fit, under their menus' titles.
void PrintUnfit(const char* heading, const std::vector<const Application*>& apps,
                const MenuTitles& titles, std::ostream& out) {
  if (apps.empty()) return;
  out << heading << "\n";
  // No kind is -1, so the first application always prints its title. One title per menu relies on
  // the list being ordered by kind, as ImportIntoTables leaves it.
  int kind = -1;
  for (const Application* app : apps) {
    if (app->kind != kind) {
      kind = app->kind;
      out << "  \"" << ShownText(titles.shown[kind]) << "\":\n";
    }
    out << "    " << ShownText(app->name) << "  " << ShownText(app->file) << "\n";
  }
}

void PrintSkipped(const ImportRun& run, std::ostream& out) {
  // Starts at 1 to leave out Taken. One pass for each reason groups the entries in the order of
  // Skip.
  for (int why = 1; why < SkipKinds; ++why) {
    for (const SkippedEntry& entry : run.skipped) {
      if (int(entry.why) == why)
        out << "  " << SkipText(entry.why) << ": " << ShownText(entry.path) << "\n";
    }
  }
  // Hidden here means that an earlier file took the id, not that the entry says Hidden.
  for (const EntryFile& file : run.found.hidden) {
    out << "  an earlier entry has its id: " << ShownText(file.path) << "\n";
  }
  for (const Application* app : run.result.present) {
    out << "  in \"" << ShownText(run.titles.shown[app->kind])
        << "\" already: " << ShownText(app->file) << "\n";
  }
}

}  // namespace

void PrintImportReport(const ImportRun& run, std::ostream& out) {
  const ImportResult& result = run.result;
  out << (run.dryRun ? "Dry run for " : "Store ") << ShownText(run.storePath) << "\n";
  for (const FilledMenu& menu : result.menus) {
    const char* verb =
        run.dryRun ? (menu.made ? "Would make" : "Would fill") : (menu.made ? "Made" : "Filled");
    // The name is read from the slot because a menu that was there may bear the other spelling of
    // its title.
    out << "  " << verb << " menu \"" << ShownText(MenuTable[menu.slot].szName)
        << "\": " << Count(menu.added.size(), "item") << "\n";
    if (run.dryRun || run.verbose) PrintItems(menu.added, out);
  }
  // Applications already in their menus are counted apart: 3 skipped, 2 with a taken id and 1
  // present read "1 in their menus already, 5 skipped".
  std::size_t skipped = run.skipped.size() + run.found.hidden.size();
  out << (run.dryRun ? "Would add " : "Added ") << Count(std::size_t(result.Added()), "item")
      << " from " << run.entries << (run.entries == 1 ? " entry: " : " entries: ")
      << result.present.size() << " in their menus already, " << skipped << " skipped";
  if (run.found.beyond > 0) {
    out << ", " << run.found.beyond << " not looked at (more than " << MostEntryFiles << ")";
  }
  out << ".\n";
  std::string noMenu =
      "Not added, no room for another menu (at most " + std::to_string(MostMenus) + " on the bar):";
  std::string noItem =
      "Not added, no room for more items (at most " + std::to_string(ItemSlots) + " in all):";
  PrintUnfit(noMenu.c_str(), result.noMenuRoom, run.titles, out);
  PrintUnfit(noItem.c_str(), result.noItemRoom, run.titles, out);
  if (run.verbose) {
    // Those present count here because PrintSkipped lists them as well.
    if (skipped + result.present.size() > 0) out << "Passed over:\n";
    PrintSkipped(run, out);
  } else if (skipped > 0) {
    out << "(--verbose lists the entries skipped and why)\n";
  }
  if (run.dryRun) out << "Nothing was written.\n";
}
