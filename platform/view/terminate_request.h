// The end of the session (SIGTERM, SIGHUP) reaches the program through its event loop.
#pragma once

// Calls onTerminate from the FLTK loop (never from the signal handler) for each SIGTERM or
// SIGHUP. May be called before the display is open.
void ForwardTerminateSignal(void (*onTerminate)());
