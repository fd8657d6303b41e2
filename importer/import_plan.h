// Adding the chosen applications to the store's tables as items of the menus of their kinds,
// within the bar's limits.
#pragma once

#include <string>
#include <vector>

#include "importer/entry_choice.h"
#include "importer/menu_titles.h"

// The bar holds at most this many menus of the user's; the item limit is the table's.
constexpr int MostMenus = 9;

// The user's home directory as the work path of imported items, ending in a backslash as the item
// dialog fills one in; "" when it has no DOS name that fits.
std::string HomeWorkPath();

struct FilledMenu {
  int kind = 0;
  int slot = 0;
  bool made = false;  // a new menu, not one of the same title that was there
  std::vector<const Application*> added;
};

struct ImportResult {
  std::vector<FilledMenu> menus;               // those that took items, in the order of the kinds
  std::vector<const Application*> present;     // their command line is in their menu already
  std::vector<const Application*> noMenuRoom;  // their menu is not there and may not be made
  std::vector<const Application*> noItemRoom;  // beyond the item limit
  int Added() const;
};

// Sorts the applications by kind and, within a kind, by name (the store's order of names), then
// puts each into the first menu in use that bears its kind's title (under either spelling of
// titles), or into a new menu of its shown title in the first free slot while fewer than MostMenus
// menus are in use. An application whose command line an item of that menu holds already is not
// added again; nothing that is there is changed. A new item gets workDir as its work path, the
// Normal window state, and as its bSeq the number of records held with it. A menu is made only for
// an item that fits.
ImportResult ImportIntoTables(std::vector<Application>& apps, const std::string& workDir,
                              const MenuTitles& titles);
