// Values of the whole program, set once at start-up or when the bar is made, and read by every
// part of the logic.
#pragma once

#include "platform/win/types.h"

extern HINSTANCE hInst;
extern HWND hMainWnd;  // the bar window; 0 before it is created
extern int ScreenWidth;
extern int ScreenHeight;
extern int MenuHeight;  // the system's menu-bar height

// Puts every value back to its state before start-up.
void ResetProgramValues();
