// The item definition dialog: a new item's or an existing item's name, menu, program, work path
// and window state.
#pragma once

#include "platform/win/types.h"

// Runs the dialog (add mode, or edit mode when EditMode is 1); on OK EditProgram goes into the
// buffer of 100 bytes or more, otherwise it is emptied. EditMode is 0 afterwards. 1 for OK, 0 for
// Cancel, -1 when the dialog cannot be made.
int OpenItemDialog(HWND owner, char* buffer);
BOOL DLGITEMDEFINITION(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The first step of OK: the fields into the scratch buffers.
void ItemDialogOk(HWND dialog);
// Edits the item at this ItemTable index; 0 unless the dialog ended with OK, else the result of
// the rebuild.
int EditItem(int index);
