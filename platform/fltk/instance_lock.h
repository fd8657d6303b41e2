// One bar per user and display: a lock on a file in the user's runtime directory, held for the
// life of the process and released by the system however the process ends.
#pragma once

// Takes the lock; true when another bar of this user on this display already holds it. The lock
// file of the bar that holds it names that bar's process, for --replace.
bool AnotherInstanceRunning();
// Tries once more to take the lock; true when this process holds it now (or no lock can be had,
// as AnotherInstanceRunning runs the bar then).
bool TakeInstanceLock();
// The process id that the lock file names: the bar holding it. 0 when it names none.
long InstanceLockHolder();
