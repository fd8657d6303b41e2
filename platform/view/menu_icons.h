// The icons in front of the menus' entries. After the bar's first drawing a thread of their own
// finds and reads them, the entries' command lines being read in idle time on the bar's thread,
// and what was read is kept: neither the first drawing nor an open popup waits for an icon.
#pragma once

#include <string>

#include "platform/win/types.h"

// The side of an icon: the bar's font size, which follows the display's DPI and gives an entry's
// line its height, so that the icon fills the line less its margins.
int MenuIconSize();
// Starts the thread and the idle reading, for the icons handed out so far and those to come;
// nothing when icons are off. userTheme names the user's icon theme ("" for none).
void StartMenuIcons(const std::string& userTheme);
// Draws the icon centred in the gutter before an entry's text (x, y its left and top, h its
// height); nothing while it is not read yet, which redraws the open popup once it is.
void DrawMenuIcon(HICON icon, int x, int y, int gutter, int h);
