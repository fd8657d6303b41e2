// Basic types of the 16-bit window system surface. Handles are 16-bit values because the
// store's byte images keep them in 16-bit fields.
#pragma once

#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using LONG = std::int32_t;
using WPARAM = std::uint16_t;
// Wide enough for a pointer, as on any 64-bit host: string messages pass one.
using LPARAM = std::intptr_t;
using LRESULT = std::int32_t;
using ATOM = std::uint16_t;
using LPSTR = char*;
using LPCSTR = const char*;

using HANDLE = std::uint16_t;
using HWND = HANDLE;
using HMENU = HANDLE;
using HINSTANCE = HANDLE;
using HICON = HANDLE;
using HCURSOR = HANDLE;
using HBRUSH = HANDLE;
using HDC = HANDLE;
using HGDIOBJ = HANDLE;
using HFONT = HANDLE;
using HGLOBAL = HANDLE;
using HDROP = HANDLE;
using HFILE = int;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

constexpr WORD LOWORD(DWORD value) {
  return static_cast<WORD>(value & 0xFFFF);
}
constexpr WORD HIWORD(DWORD value) {
  return static_cast<WORD>((value >> 16) & 0xFFFF);
}
constexpr DWORD MAKELONG(WORD low, WORD high) {
  return DWORD(low) | (DWORD(high) << 16);
}

struct POINT {
  int x;
  int y;
};

struct RECT {
  int left;
  int top;
  int right;
  int bottom;
};
