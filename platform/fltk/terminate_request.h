// SIGTERM arrives as a request to close, handled by the message loop like any other.
#pragma once

// Calls onTerminate from the FLTK loop (never from the signal handler) for each SIGTERM.
void ForwardTerminateSignal(void (*onTerminate)());
