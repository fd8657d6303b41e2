// The bar's commands that change menus, items and the startup list or start a browsed program,
// the Shift and Ctrl choices of an item, and files dropped on the bar.
#pragma once

#include "platform/win/types.h"

void RunEditingCommand(UINT id);
// mode 1: Shift (delete after confirmation), 2: Ctrl (edit).
void ChooseItemWithKey(int id, int mode);
void AcceptDroppedFile(WPARAM drop);
// The file choice of Run Program: non-zero with the chosen path in the 128-byte buffer, else 0
// with the buffer empty. The current drive is the one before.
int BrowseForProgram(char* buffer);
