// The entry point of a program of this window system: the platform starts the program by calling
// the WinMain it defines, with the program's instance, the instance of a copy that runs already
// (0 when none does), the command line and how the main window is to be shown. Its result is the
// program's exit code.
#pragma once

#include "platform/win/types.h"

int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR commandLine, int showCommand);
