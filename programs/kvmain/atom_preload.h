// Every atom the bar and FLTK ask for while starting, interned in one round trip: Xlib keeps
// what it interned in a cache of its own, so the one-by-one look-ups that follow (FLTK opening
// the display, the dock hints, the selection a second start looks for) are answered without
// asking the server again.
#pragma once

#include <X11/Xlib.h>

// Right after the display is opened, before FLTK is given it.
void PreloadAtoms(Display* display);
