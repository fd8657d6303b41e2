/*
 * Holds the bar's shared values, all zero until start-up sets them. A value added here needs its
 * line in ResetShellValues too.
 */
#include "shell/shell_values.h"

HINSTANCE hInst = 0;
HWND hMainWnd = 0;
HMENU hMenuBar = 0;
int ScreenWidth = 0;
int ScreenHeight = 0;
int MenuHeight = 0;
int ShellMode = 0;
int CommandTitleWidth = 0;
HWND hInfoBar = 0;
int InfoBarHeight = 0;

void ResetShellValues() {
  hInst = 0;
  hMainWnd = 0;
  hMenuBar = 0;
  ScreenWidth = 0;
  ScreenHeight = 0;
  MenuHeight = 0;
  ShellMode = 0;
  CommandTitleWidth = 0;
  hInfoBar = 0;
  InfoBarHeight = 0;
}
