// kvmain --replace: the bar already running on this display makes way for this one.
#pragma once

#include <chrono>
#include <ostream>

// Asks the process that the instance lock names to end (SIGTERM) and takes the lock once it is
// free, waiting at most `wait`. True when this process holds the lock; false, said on err, when
// the lock names no process or the bar did not end in time (it is then left running).
bool ReplaceRunningBar(std::chrono::milliseconds wait, std::ostream& err);
