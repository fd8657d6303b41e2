// The bar takes up a store that another program changed: the tables are loaded again and the
// bar, its Stay On Top state, its place and the InfoBar strip follow them. The bar's own tick
// looks for such a change, whether the strip is shown or not.
#pragma once

#include "platform/win/types.h"

constexpr UINT IDT_STOREWATCH = 5613;
constexpr UINT StoreWatchMilliseconds = 1000;

void TakeUpStore();
// The bar's tick: a changed store is taken up while the bar takes commands. An open box or
// dialog works on what it opened with (its change takes the store up first), and an open popup
// keeps the items it shows: the change waits until they close.
void WatchStore();
// Whether the menus may change under the user now: no popup of the bar's and no box or dialog
// is open.
bool BarTakesChanges();
// A popup of the bar's menu opened or closed; at its close the watch comes again, after the
// command that was chosen in it.
void FollowMenuLoop(HWND bar, bool open);
