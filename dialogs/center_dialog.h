// Where every modal dialog stands: centred across the screen, a third of the free height down;
// one larger than the screen with its right or bottom edge on the screen's, where its buttons
// are. The view shows one too large for its monitor smaller, scrolled, with its frame on it.
#pragma once

#include "platform/win/types.h"

void CenterDialog(HWND dialog);
