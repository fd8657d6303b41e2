// A real modal message box: caption, text, the buttons and the icon that the MB_ style asks for.
#pragma once

#include "platform/win/types.h"

// Runs the box with the core's queue flowing; returns the ID of the button pressed.
int RunMessageDialog(const char* text, const char* caption, UINT style);
