// The entry of the bar program (its WinMain) and the steps of its start that tests call alone.
#pragma once

#include "platform/win/entry.h"
#include "platform/win/types.h"

// Defines the window class "Kelvanto"; the class atom, 0 on failure.
ATOM DefineBarClass(HINSTANCE instance);
// The bar window of that class across the top of the screen, as high as the menu line; its
// creation builds the bar and, as the shell, runs the startup list. 0 when it cannot be made.
HWND CreateBarWindow();
// ProgramDir from the program file's full name: its drive and directory, or the user's data
// directory when the program's own is not the user's (an installed program). 1 when set; 0 when
// the directory has no DOS name (no drive holds it, or it is too long for ProgramDir) or the data
// directory cannot be had: ProgramDir is then "", and the message saying so is put into why.
int ComputeProgramDir(char* why, int size);
