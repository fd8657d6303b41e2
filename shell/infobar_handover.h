// Creation of the InfoBar strip, which records hInfoBar and InfoBarHeight and starts its timer.
#pragma once

#include "platform/win/types.h"

void CreateInfoBar(HWND owner);
// The Setup dialog of the InfoBar, owned by the bar window.
void OpenSetupDialog(HWND window);
