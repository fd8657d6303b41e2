#include "shell/installs_follower.h"

#include <vector>

#include "importer/import_plan.h"
#include "importer/installed_follow.h"
#include "importer/menu_titles.h"
#include "platform/win/dialogs.h"
#include "platform/win/user.h"
#include "store/editing_operations.h"
#include "store/store_watch.h"
#include "values/program_values.h"

namespace {

// What the folders offered when last looked at.
std::vector<Application> Offered;

}  // namespace

void RememberInstalledApplications() {
  Offered = OfferedApplications();
}

LRESULT FollowInstalledApplications() {
  if (hMainWnd == 0 || !IsWindowEnabled(hMainWnd)) return 1;
  std::vector<Application> now = OfferedApplications();
  TakeUpChangedStore();
  FollowResult result = FollowOffered(Offered, now, HomeWorkPath(), UsersMenuTitles());
  Offered = std::move(now);
  if (result.added + result.removed > 0) RebuildMenus();
  return 0;
}
