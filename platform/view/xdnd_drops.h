// Files dropped over XDND on the core's windows. The source is told the truth: a drop the
// window does not take now (a dialog, a box or the file browser is open, the point is off the
// menu line, the list names no file with a DOS name, or is empty) is answered as refused, and
// every drop gets its XdndFinished.
#pragma once

#include <X11/Xlib.h>

// Takes over the drops on the core's windows from FLTK; FLTK still answers the positions.
void WatchFileDrops();
// Tells sources that a window of the core, once made, speaks the protocol's version 5.
void AnnounceFileDrops(Window window);
