#include "shell/infobar_handover.h"

void CreateInfoBar(HWND) {}
void OpenSetupDialog(HWND) {}
