#include "dialogs/about_box.h"

void OpenAboutBox(HWND) {}
BOOL ABOUT(HWND, UINT, WPARAM, LPARAM) {
  return FALSE;
}
