#include "dialogs/startup_dialog.h"

void OpenStartupDialog(const char*) {}
BOOL DLGSETSTARTUP(HWND, UINT, WPARAM, LPARAM) {
  return FALSE;
}
