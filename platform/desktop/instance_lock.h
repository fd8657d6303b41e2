// One bar per display: the running bar owns the selection _KELVANTO_BAR_S<screen> of the
// display, as a window manager owns WM_S<screen>, whatever its environment (HOME,
// XDG_RUNTIME_DIR). A second start finds the owner; a replacement takes the selection over, and
// the bar that lost it ends. A lock on a file in a directory of the user's own stays as a second
// guard, held for the life of the process and released by the system however the process ends.
#pragma once

#include <X11/Xlib.h>

#include "platform/desktop/lock_place.h"

// The window that owns the display's bar selection, None when no bar runs.
Window DisplayBarOwner();
// Makes this process the owner of the selection, from a window of its own made for it, taking
// it from a bar that owns it. True when this process owns it now.
bool ClaimDisplayBar();
// Hands the selection back to the window that owned it before (a replacement that failed).
void GiveDisplayBarBack(Window previous);
// Calls end when another bar takes the selection from this one.
void EndOnLosingDisplayBar(void (*end)());

// Takes the lock file of the open display.
LockResult TakeDisplayLock();
