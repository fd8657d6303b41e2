// Whether the X server's clients may have changed since the last look. The server's RECORD
// extension tells of every client that connects or disconnects, on a connection of the watch's
// own, so that the clients need to be counted only after one came or went: a second in which
// none did costs no round trip. Without the extension every look is a change.
#pragma once

namespace clientwatch {

// Starts the watch on FLTK's display, at the first call; true while it runs.
bool Start();
// True when a client may have connected or disconnected since the last call; always true while
// the watch does not run.
bool TakeChange();
// The display's clients that are the watch's own (its connection), not counted as in use.
int OwnConnections();

}  // namespace clientwatch
