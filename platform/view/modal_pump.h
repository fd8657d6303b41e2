// Keeps the core's queue flowing while FLTK runs a modal loop (message boxes, open popups), so
// posted messages and timer ticks arrive there too.
#pragma once

namespace modalpump {

// Installs the pump into FLTK's wait; call once after the display is open.
void Install();
// Brackets a modal loop.
void Enter();
void Leave();
// How many modal loops are running now; 0 in the program's own message loop.
int Depth();
// One turn of a modal loop: waits for input or the next core timer, then delivers.
void WaitOnce();

// Turns FLTK's key state into the core's: Shift and Ctrl down or up.
void FeedModifierKeys(int eventState);

}  // namespace modalpump
