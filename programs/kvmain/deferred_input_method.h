// The input method is opened after the bar's first drawing instead of while FLTK is given the
// display. Opening it reads the locale's whole compose table and costs about as much as the rest
// of the display's set-up, and nothing can be typed before the bar shows. kvmain defines XOpenIM
// itself and exports it, so the shared FLTK's call comes here before it reaches Xlib.
#pragma once

#include <X11/Xlib.h>

// fl_open_display(display) with FLTK's opening of the input method declined.
void OpenDisplayWithoutInputMethod(Display* display);
// Lets FLTK open its input method now, as it does when it has none and the pointer enters one of
// its windows: a crossing into the shown window and out again goes in front of the event queue,
// with the pointer's real place and buttons.
void OpenInputMethod(Window shown);
