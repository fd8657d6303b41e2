// Shows the core's open menu of a window's bar as popups under its titles, and hands the
// pointer's moves and clicks over them to the core.
#pragma once

#include <vector>

#include "platform/win/types.h"

// The menu line the popups hang from, in screen coordinates.
struct PopupBar {
  int y = 0, h = 0;
  int dropHeight = 0;  // from the line's top to where a popup drops: the whole bar, strip included
  std::vector<int> lefts, rights;  // extent of each title; an empty one for a title with no popup
};

// Runs while the core holds one of the owner's popups open: shows the open title's popup, its
// submenus and their highlighted items as the core has them. Returns once the menu is closed.
void RunMenuLoop(HWND owner, const PopupBar& bar);
// Ends that loop, as when the menu's window goes away.
void ClosePopupMenuOf(HWND owner);
