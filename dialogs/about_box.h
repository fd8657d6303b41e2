// The About box: version, date, the number of items and the picture.
#pragma once

#include "platform/win/types.h"

void OpenAboutBox(HWND owner);
BOOL ABOUT(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
