// Creation of the InfoBar strip, which records hInfoBar and InfoBarHeight and starts its timer.
#pragma once

#include "platform/win/types.h"

void CreateInfoBar(HWND owner);
// The Setup dialog of the InfoBar, owned by the bar window.
void OpenSetupDialog(HWND window);
// Lays the gauges out again for the settings as they are now, and samples them.
void LayOutInfoBar();
