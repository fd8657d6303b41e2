// The bar follows what is installed while it runs: applications that come into an application
// folder appear in the menus kvimport would put them in, those that go leave them.
#pragma once

#include "platform/win/types.h"

// Remembers what the application folders offer now, as the ground the next change is told from.
// Called once the bar is drawn, so that the start does not wait for the folders to be read.
void RememberInstalledApplications();

// The folders changed and have been quiet since: the menus follow, saved and rebuilt through the
// one save, with a store another program changed taken up first. While a dialog or a box has the
// bar (it is disabled) nothing changes: 1 then, to be asked again once it closes; else 0.
LRESULT FollowInstalledApplications();
