// kvmain --replace: the bar running on this display makes way for this one.
#pragma once

#include <chrono>
#include <ostream>

#include "platform/desktop/lock_place.h"

// Takes the display's bar selection over (instance_lock.h): the running bar, told by the X
// server that it lost it, ends by itself. Waits at most `wait` for that bar's window to go and
// the display's lock file to be free, and takes the lock. Taken when this process holds both;
// HeldByAnother, said on err, when the old bar did not end in time: it gets the selection back
// and is left running. No process is signalled.
LockResult ReplaceRunningBar(std::chrono::milliseconds wait, std::ostream& err);
