// The add-menu, delete-menu and edit-menu dialogs: they only fill the scratch buffers.
#pragma once

#include "platform/win/types.h"

BOOL ADDMENUDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL DELMENUDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL RENMENUDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
