// A bar that is not on top behaves as any window that is not: another window raised over it
// covers it, and a click on the bar (or its hotkey) brings it back to the front, where it stays
// until another window is made the active one.
#pragma once

#include <X11/Xlib.h>

// Brings a bar that lies below other windows to the front for now.
void BringBarToFront(Window bar);
// Forgets a bar brought to the front (its Stay On Top state was set anew, or it is gone).
void ForgetBarInFront(Window bar);
// Keeps a bar on top where the window manager keeps no layer for it (fvwm3 ignores the layer a
// program asks for): raised again whenever another program's window is made the active one.
// None stops it.
void KeepBarRaised(Window bar);
