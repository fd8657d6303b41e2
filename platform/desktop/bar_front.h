// A bar that is not on top behaves as any window that is not: another window raised over it
// covers it, and a click on the bar (or its hotkey) brings it back to the front, where it stays
// until another window is made the active one.
#pragma once

#include <X11/Xlib.h>

// Brings a bar that lies below other windows to the front for now.
void BringBarToFront(Window bar);
// Forgets a bar brought to the front (its Stay On Top state was set anew, or it is gone).
void ForgetBarInFront(Window bar);
// True while the bar is in front for now: the layer it is to be in is the top one.
bool BarInFront(Window bar);
// Calls changed whenever a bar comes to the front or goes back behind the others, for a
// window manager that takes a dock's layer only when it maps it (blackbox).
void WhenFrontChanges(void (*changed)(void* data), void* data);
// Keeps a bar on top where the window manager keeps no layer for it (fvwm3 ignores the layer a
// program asks for): raised again whenever another program's window is made the active one.
// None stops it.
void KeepBarRaised(Window bar);
