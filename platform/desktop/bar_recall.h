// A second start of the bar brings the running one back: it sends the owner of the display's
// bar selection (instance_lock.h) a message asking it to show itself.
#pragma once

// Calls bringBack when a second start asks for the bar.
void InstallBarRecall(void (*bringBack)());
// Asks the running bar of this display to show itself; false when no bar owns the selection.
bool RecallRunningBar();
