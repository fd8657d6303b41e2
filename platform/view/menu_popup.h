// Shows a core popup menu as an FLTK pulldown and says which command was chosen.
#pragma once

#include <vector>

#include "platform/win/types.h"

// The menu line a popup hangs from, in screen coordinates, for moving to another title.
struct PopupBar {
  int y = 0, h = 0;
  std::vector<int> lefts, rights;  // extent of each title; an empty one for a title with no popup
  int current = -1;                // the title whose popup is open
};

// How a popup ended when no command was chosen.
enum class PopupLeave { Closed, ToPrevious, ToNext, ToTitle };

struct PopupResult {
  int chosen = -1;  // the chosen item's command id, or -1
  PopupLeave leave = PopupLeave::Closed;
  int title = -1;  // for ToTitle: the title the pointer moved onto
};

// The title box is given in screen coordinates.
PopupResult RunPopupMenu(HWND owner, HMENU popup, int titleX, int titleY, int titleWidth,
                         int titleHeight, const PopupBar* bar = nullptr);
// Closes the popup open for that window, if any, as when the menu's window goes away.
void ClosePopupMenuOf(HWND owner);
// Sees every event before FLTK does while a popup is open; true when it took the event: Left and
// Right past the popup's ends, and the pointer onto another title of the bar.
bool FilterPopupEvent(int event);
