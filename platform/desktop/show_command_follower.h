// Applies a started program's show command to its first window: minimised or maximised, as
// far as the window manager lets us. Programs that never map a window are forgotten after a
// while.
#pragma once

#include "platform/win/types.h"

// Watches for the first window of the process (or of one of its descendants).
void FollowShowCommand(int processId, UINT showCommand);
