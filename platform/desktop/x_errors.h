// X errors as a desktop bar must take them: other clients' windows come and go at any moment,
// so an error on a window that is not ours is expected and passed over; one on a window the bar
// has is a fault of ours and said on standard error; a lost connection ends the program.
#pragma once

#include <X11/Xlib.h>

void InstallXErrorHandlers();
