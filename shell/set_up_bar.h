// The bar window's creation work: load the store, build the bar, run the startup list.
#pragma once

#include "platform/win/types.h"

void SetUpBar(HWND window);
