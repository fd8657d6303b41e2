// The shell library's call the bar makes: a program's icon, for the entries of its menus.
#pragma once

#include "platform/win/types.h"

// The icon of the program a command line names (iconIndex 0: its first icon). The handle is
// given at once and the picture is found and read later, off the bar's drawing; it may turn out
// that the program has none, and then nothing is drawn. 0 when icons are off (KELVANTO_ICONS=0),
// or for an empty line or another index. One command line always gives the same handle.
HICON ExtractIcon(HINSTANCE instance, LPCSTR exeFileName, UINT iconIndex);
