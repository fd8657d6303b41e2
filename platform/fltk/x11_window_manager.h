// What FLTK does not expose: the dock window type, screen-edge struts, stay-on-top and the list
// of other clients (EWMH, through Xlib).
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace x11wm {

Atom Intern(const char* name);
// True when a window manager announces itself on the root window.
bool WindowManagerPresent();
// Marks a window not yet mapped as a dock that starts above others when above is set.
void PrepareDock(Window window, bool above);
// Reserves the bar's height along the top or the bottom edge of the screen.
void SetStrut(Window window, int x, int width, int height, bool atBottom);
// Asks the window manager to add or remove one or two _NET_WM_STATE states of a mapped window.
void ChangeState(Window window, bool add, const char* first, const char* second = nullptr);
// Keeps the window above others or not, while it is mapped.
void SetAbove(Window window, bool above);
// The application windows on the display: the window manager's client list, or without one
// the mapped top-level windows.
std::vector<Window> ClientWindows();

}  // namespace x11wm
