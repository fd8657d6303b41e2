/*
 * Defines the program-wide values, zero until they are set, and their reset.
 */
#include "values/program_values.h"

HINSTANCE hInst = 0;
HWND hMainWnd = 0;
int ScreenWidth = 0;
int ScreenHeight = 0;
int MenuHeight = 0;

void ResetProgramValues() {
  hInst = 0;
  hMainWnd = 0;
  ScreenWidth = 0;
  ScreenHeight = 0;
  MenuHeight = 0;
}
