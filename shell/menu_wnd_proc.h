// The bar window's procedure.
#pragma once

#include "platform/win/types.h"

LRESULT MENUWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
