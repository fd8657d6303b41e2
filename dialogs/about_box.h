// The About box: version, date, the number of items and the picture.
#pragma once

#include "platform/win/user.h"

// The box's own message: draw the picture into its frame.
constexpr UINT AM_DRAWPICTURE = WM_USER + 401;

// Runs the box modally, owned by owner.
void OpenAboutBox(HWND owner);
BOOL ABOUT(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
