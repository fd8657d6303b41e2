// Shows a core popup menu as an FLTK pulldown and says which command was chosen.
#pragma once

#include "platform/win/types.h"

// The title box is given in coordinates of the window that received the click.
// Returns the chosen item's command id, or -1 when the user chose nothing.
int RunPopupMenu(HWND owner, HMENU popup, int titleX, int titleY, int titleWidth, int titleHeight);
// Closes the popup open for that window, if any, as when the menu's window goes away.
void ClosePopupMenuOf(HWND owner);
