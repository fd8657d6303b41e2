// The gauge control: a window that stores what the gauge messages tell it and paints its paint
// plan. Its three numbers live in the window's own bytes: nMax the word at 0, nFill the word at
// 2, nNumber the long at 4 (32 bits, so that large free figures print whole).
#pragma once

#include "platform/win/user.h"

LRESULT GaugeWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
