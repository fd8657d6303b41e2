#include "shell/installs_follower.h"

#include <vector>

#include "importer/import_plan.h"
#include "importer/installed_follow.h"
#include "importer/menu_titles.h"
#include "platform/win/user.h"
#include "shell/store_take_up.h"
#include "store/editing_operations.h"

namespace {

// What the folders offered when last looked at.
std::vector<Application> Offered;

}  // namespace

void RememberInstalledApplications() {
  Offered = OfferedApplications();
}

LRESULT FollowInstalledApplications() {
  if (!BarTakesChanges()) return 1;
  std::vector<Application> now = OfferedApplications();
  // Nothing to change is nothing to save: the edit refuses, and neither file nor bar is touched.
  ChangeMenus([&](bool) {
    FollowResult result = FollowOffered(Offered, now, HomeWorkPath(), UsersMenuTitles());
    return result.added + result.removed > 0;
  });
  Offered = std::move(now);
  return 0;
}
