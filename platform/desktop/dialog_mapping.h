// Showing a window as a dialog of its owner: the window manager gives it no minimize or maximize
// button and keeps it with its owner; without a window manager it takes the keyboard itself.
#pragma once

#include <X11/Xlib.h>

#include <FL/Fl_Window.H>

// True when the window is on the screen already: no window manager stands between.
bool ShowAsDialog(Fl_Window& window, Window owner);

// What a window manager's frame adds to a dialog's width and height: as it framed the last
// dialog, a usual title and border before it framed one, nothing without a window manager.
struct FrameSize {
  int width = 0;
  int height = 0;
};
FrameSize DialogFrameSize();
