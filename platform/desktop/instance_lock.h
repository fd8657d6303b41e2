// One bar per user and display: a lock on a file in a directory of the user's own, held for the
// life of the process and released by the system however the process ends.
#pragma once

#include <sys/types.h>

#include "platform/desktop/lock_place.h"

// Takes the lock of the open display.
LockResult TakeDisplayLock();

// The process id of the bar that holds the open display's lock, 0 when none does.
pid_t DisplayLockHolder();
