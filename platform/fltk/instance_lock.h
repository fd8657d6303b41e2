// One bar per user and display: a lock on a file in the user's runtime directory, held for the
// life of the process and released by the system however the process ends.
#pragma once

// Takes the lock; true when another bar of this user on this display already holds it.
bool AnotherInstanceRunning();
