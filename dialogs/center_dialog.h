// Where every modal dialog stands: centred across the screen, a third of the free height down.
#pragma once

#include "platform/win/types.h"

void CenterDialog(HWND dialog);
