// The startup list dialog: the commands started when the bar is the session's first program.
#pragma once

#include "platform/win/types.h"

// Runs the dialog with the preset in its command field; saves the store after "Ok, Save".
void OpenStartupDialog(const char* preset);
BOOL DLGSETSTARTUP(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
