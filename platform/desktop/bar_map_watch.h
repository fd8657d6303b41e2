// Whether the bar is really mapped and viewable, learnt from the X server's own events: the
// bar's map, unmap and reparent events, and those of every window it lies in (a window
// manager's frames). The server is asked by a round trip only after such an event, so a tick
// that finds nothing changed costs no round trip.
#pragma once

#include <X11/Xlib.h>

// Starts watching the bar's window, once it exists on the server.
void WatchBarMapping(Window bar);
// Called when the bar or a frame it lies in was moved, resized, mapped or reparented: where the
// bar stands on the screen may have changed. A bar that stays put calls nothing.
void WhenBarMayHaveMoved(void (*callback)(void* data), void* data);
// The watched bar's map state as the server has it: IsViewable, IsUnviewable or IsUnmapped.
// Another window is asked by a round trip.
int BarMapState(Window bar);
