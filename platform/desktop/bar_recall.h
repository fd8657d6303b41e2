// A second start of the bar brings the running one back: the running bar owns a selection of
// the display, and the second start sends the owner a message asking it to show itself.
#pragma once

#include <X11/Xlib.h>

// Makes the shown bar window the one a second start finds on this display.
void OfferBarRecall(Window bar);
// Calls bringBack when a second start asks for the bar.
void InstallBarRecall(void (*bringBack)());
// Asks the running bar of this display to show itself; false when no bar answers the selection.
bool RecallRunningBar();
