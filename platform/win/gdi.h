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

// ---- colours, painting and text output ----
using COLORREF = DWORD;
constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
  return COLORREF(red) | (COLORREF(green) << 8) | (COLORREF(blue) << 16);
}
constexpr BYTE GetRValue(COLORREF color) {
  return BYTE(color & 0xFF);
}
constexpr BYTE GetGValue(COLORREF color) {
  return BYTE((color >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF color) {
  return BYTE((color >> 16) & 0xFF);
}

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};

HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
void EndPaint(HWND window, const PAINTSTRUCT* paint);
// Marks the rectangle (the whole client area for null) to be painted again.
void InvalidateRect(HWND window, const RECT* rect, BOOL erase);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF SetTextColor(HDC dc, COLORREF color);
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;
// Text with its cell's top-left at x, y; ETO_OPAQUE fills the rectangle with the background
// colour first, ETO_CLIPPED keeps the text inside it.
BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                const int* dx);

// ---- bitmaps ----
using HBITMAP = HANDLE;
HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
BOOL DeleteObject(HGDIOBJ object);
constexpr DWORD SRCCOPY = 0x00CC0020;
BOOL BitBlt(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
            DWORD rop);
