// Following what is installed while the bar runs: the applications the folders offer now against
// those they offered when last looked at, with kvimport's own rules for what an entry becomes.
#pragma once

#include <string>
#include <vector>

#include "importer/entry_choice.h"
#include "importer/menu_titles.h"

// The applications an import would take from the application folders now, as kvimport chooses
// them (NoDisplay, Hidden, OnlyShowIn, TryExec, the session's desktops).
std::vector<Application> OfferedApplications();

struct FollowResult {
  int added = 0;    // items made for applications that came
  int removed = 0;  // items taken out for applications that went
};

// Brings the tables in step with a change of the folders. An application offered now and not
// before goes into its kind's menu as kvimport puts it there (its title in either spelling; the
// menu and item limits; nothing twice). For an application offered before and not now, the items
// of the import's menus whose command line is its entry are taken out. Nothing else is touched:
// the menus the user made and what is in them, items whose command line is another (made or
// edited by the user), the order of the items.
FollowResult FollowOffered(const std::vector<Application>& before,
                           const std::vector<Application>& now, const std::string& workDir,
                           const MenuTitles& titles);
