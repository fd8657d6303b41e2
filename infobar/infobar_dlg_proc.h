// The InfoBar strip: the modeless dialog DBAR owned by the bar window, its one-second tick, the
// clock in slots 0 and 1 and the gauges in slots 2 to 7.
#pragma once

#include "platform/win/types.h"

BOOL InfoBarDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Resets every gauge in use and places the gauges across the strip; the others are hidden.
void LayoutGauges();
// The tick: shows the bar window again when something hid it, then writes the clock when the
// minute changed, or else samples the gauges.
void UpdateClock();

// Makes the strip from DBAR, owned by the bar window; 0 when it cannot be made.
HWND MakeInfoBar(HWND owner);
