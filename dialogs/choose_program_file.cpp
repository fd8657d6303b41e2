/*
 * Shows the common file-open dialog over the main window and passes its result on. The caller's
 * buffer is emptied first because the dialog also reads it as the file name to start with.
 */
#include "dialogs/choose_program_file.h"

#include "platform/win/commdlg.h"
#include "values/program_values.h"

namespace {

constexpr char ProgramFilters[] =
    "Programs  (*.EXE)\0*.EXE\0"
    "COM Files  (*.COM)\0*.COM\0"
    "Batch Files  (*.BAT)\0*.BAT\0"
    "PIF Files  (*.PIF)\0*.PIF\0";

}  // namespace

int ChooseProgramFile(char* buffer) {
  // 1. A cancelled browse leaves an empty string.
  buffer[0] = '\0';

  // 2.
  OPENFILENAME ofn{};
  ofn.lStructSize = 72;
  ofn.hwndOwner = hMainWnd;
  ofn.hInstance = 0;
  ofn.lpstrFilter = ProgramFilters;  // the literal's own NUL ends the list
  ofn.lpstrCustomFilter = nullptr;
  ofn.nMaxCustFilter = 0;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = buffer;
  // The size includes the closing NUL, as in 127 characters plus one.
  ofn.nMaxFile = 128;
  ofn.lpstrFileTitle = nullptr;
  ofn.nMaxFileTitle = 0;
  ofn.lpstrInitialDir = nullptr;
  ofn.lpstrTitle = nullptr;
  ofn.Flags = 0;

  // 3.
  return GetOpenFileName(&ofn);
}
