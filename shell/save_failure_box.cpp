/*
 * Puts the path into a format from the string table and shows the result, cut to 599 characters if
 * longer.
 */
#include "shell/save_failure_box.h"

#include <cstdio>

#include "platform/win/user.h"
#include "resources/resource_ids.h"
#include "values/program_values.h"

void ShowSaveFailure(const char* path) {
  char format[256];
  LoadString(hInst, string_ids::ChangesNotSaved, format, sizeof format);
  char text[600];
  std::snprintf(text, sizeof text, format, path);
  MessageBox(hMainWnd, text, "Kelvanto!", MB_OK | MB_ICONEXCLAMATION);
}
