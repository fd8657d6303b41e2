// The entry of the bar program.
#pragma once

#include "platform/win/types.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR commandLine, int showCommand);
// Defines the window class "Kelvanto"; the class atom, 0 on failure.
ATOM DefineBarClass(HINSTANCE instance);
// ProgramDir from the program file's full name: its drive and directory, or the user's data
// directory when the program's own is not the user's (an installed program). 1 when set; 0 when
// the directory has no DOS name (no drive holds it, or it is too long for ProgramDir) or the data
// directory cannot be had: ProgramDir is then "", and the message saying so is put into why.
int ComputeProgramDir(char* why, int size);
