// Shift and Ctrl as the keyboard has them, whichever window the keys go down and up over: the X
// server's raw key events (XInput 2) reach the bar even while another window has the focus.
#pragma once

namespace keywatch {

// Starts watching; without XInput 2 the keys are taken from the bar's own events instead.
void Install();
// True once the raw key events arrive; the bar's own events then tell nothing more.
bool Active();

}  // namespace keywatch
