// The bar's user popups, built from the menu and item tables, and their title extents.
#pragma once

#include "platform/win/types.h"

// Creates the user popups with their items, appends them to the bar, sets MenuCount, ItemCount
// and the title extents, and redraws the bar. 0 when a popup could not be created.
int BuildMenuBar();
// Takes n user titles (and so their popups) off the bar; "K!" stays.
void DestroyMenuBar(int n);
// Pixel width of a bar title: its whole text as stored in the system font, plus 16.
int MenuTitleWidth(HWND window, const char* text);
