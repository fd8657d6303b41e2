// Values that the bar alone owns, set when the bar is made.
#pragma once

#include "platform/win/types.h"

extern HMENU hMenuBar;         // the bar's menu
extern int ShellMode;          // 1 when the program was the only task at its start
extern int CommandTitleWidth;  // pixel width of the "K!" title

// Puts every value of the program, the bar and the strip back to its state before start-up.
void ResetShellValues();
