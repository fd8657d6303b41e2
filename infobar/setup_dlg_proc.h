// The Setup dialog SETUP_KV: what the six gauges show, their colour, the format of drive
// figures, the warning point and the sorting of menu items.
#pragma once

#include "platform/win/types.h"

// The Window list entry (0..5, slot CurWindow + 2) whose type the Type list shows.
extern int CurWindow;

BOOL SetupDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the dialog modally, owned by the bar window.
void RunSetupDialog(HWND owner);
