// The icons ExtractIcon handed out, each standing for the command line it was asked for. Nothing
// is looked up here: the view has the pictures found and read later, off its drawing.
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

namespace icons {

// Whether menus show icons: KELVANTO_ICONS=0 turns them off (read once).
bool IconsWanted();
// The command line an icon stands for; "" for a handle that is no icon of ExtractIcon's.
std::string CommandOfIcon(HICON icon);
// Every icon handed out so far, oldest first.
std::vector<HICON> IconsHandedOut();
// Told of each icon handed out from now on.
void ObserveNewIcons(void (*observer)(HICON));

}  // namespace icons
