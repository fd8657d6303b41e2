// FLTK's keys as the core's dialog manager names them. Plain code: tried without a display.
#pragma once

#include "platform/window/core.h"

// The key FLTK reports (Fl::event_key) with the modifiers held (Fl::event_state); a key the
// dialog manager has no name for is Key::Other.
wincore::DialogKey DialogKeyOf(int key, int state);
