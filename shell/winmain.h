// The entry of the bar program.
#pragma once

#include "platform/win/types.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR commandLine, int showCommand);
// Defines the window class "Kelvanto"; the class atom, 0 on failure.
ATOM DefineBarClass(HINSTANCE instance);
// ProgramDir from the program file's full name: its drive and directory.
void ComputeProgramDir();
