// Where the bar hands on the commands that open dialogs, the Shift and Ctrl choices and the
// dropped files. They do nothing until the dialogs exist.
#pragma once

#include "platform/win/types.h"

void RunEditingCommand(UINT id);
// key 1: Shift (delete after confirmation), 2: Ctrl (edit).
void ChooseItemWithKey(int index, int key);
void AcceptDroppedFile(WPARAM drop);
void OpenAboutBox(HWND window);
