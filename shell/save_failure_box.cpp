#include "shell/save_failure_box.h"

#include <cstdio>

#include "platform/win/user.h"
#include "shell/shell_values.h"

void ShowSaveFailure(const char* path) {
  char format[256];
  LoadString(hInst, 41, format, sizeof format);
  char text[600];
  std::snprintf(text, sizeof text, format, path);
  MessageBox(hMainWnd, text, "Kelvanto!", MB_OK | MB_ICONEXCLAMATION);
}
