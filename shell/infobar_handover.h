// Creation of the InfoBar strip. Until the strip exists it creates nothing, so hInfoBar stays
// no window and InfoBarHeight 0.
#pragma once

#include "platform/win/types.h"

void CreateInfoBar(HWND owner);
// The Setup dialog of the InfoBar, owned by the bar window.
void OpenSetupDialog(HWND window);
