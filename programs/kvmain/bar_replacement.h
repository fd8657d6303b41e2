// kvmain --replace: the bar already running on this display makes way for this one.
#pragma once

#include <chrono>
#include <ostream>

#include "platform/desktop/lock_place.h"

// Asks the process that holds the display's lock to end (SIGTERM) and takes the lock once it is
// free, waiting at most `wait`. Taken when this process holds the lock; HeldByAnother, said on
// err, when the lock names no process or its bar did not end in time (it is then left running).
LockResult ReplaceRunningBar(std::chrono::milliseconds wait, std::ostream& err);
