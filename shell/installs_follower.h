// The bar follows what is installed while it runs: applications that come into an application
// folder appear in the menus kvimport would put them in, those that go leave them.
#pragma once

#include "platform/win/types.h"

// Remembers what the application folders offer now, as the ground the next change is told from.
// Called once the bar is drawn, so that the start does not wait for the folders to be read.
void RememberInstalledApplications();

// The folders changed and have been quiet since: the menus follow, through the one change of the
// store (a store another program changed is taken up first), and the bar is rebuilt. While a
// popup, a box or a dialog of the bar's is open nothing changes: 1 then, to be asked again once
// it closes; else 0.
LRESULT FollowInstalledApplications();
