// Display contexts, stock objects and text measuring.
#pragma once

#include "platform/win/types.h"

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;

HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HGDIOBJ GetStockObject(int object);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
// Width in the low word, height in the high word.
DWORD GetTextExtent(HDC dc, LPCSTR text, int count);
