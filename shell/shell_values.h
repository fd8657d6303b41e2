// Program-wide values of the bar, set once at start-up or when the bar and strip are made.
#pragma once

#include "platform/win/types.h"

extern HINSTANCE hInst;
extern HWND hMainWnd;   // the bar window; 0 before it is created
extern HMENU hMenuBar;  // its menu
extern int ScreenWidth;
extern int ScreenHeight;
extern int MenuHeight;         // the system's menu-bar height
extern int ShellMode;          // 1 when the program was the only task at its start
extern int CommandTitleWidth;  // pixel width of the "K!" title
extern HWND hInfoBar;          // the InfoBar strip; 0 before it is created
extern int InfoBarHeight;

// Puts every value back to its state before start-up.
void ResetShellValues();
