// kvconv's message box, which has no window core: caption, text, the buttons and the icon that
// the MB_ style asks for, by the same rules as the core's boxes.
#pragma once

#include "platform/win/types.h"

// Runs the box until a button answers it. waitOnce is one turn of the caller's modal loop (the
// bar's delivers its queued messages and timer ticks there). ownerXid: the X window the box is
// a dialog of, 0 for none. Returns the ID of the button.
int RunMessageDialog(const char* text, const char* caption, UINT style, void (*waitOnce)(),
                     unsigned long ownerXid = 0);
