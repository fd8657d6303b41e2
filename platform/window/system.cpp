// Screen metrics, the session, help, stock objects, display contexts and text measuring.
#include "platform/window/core_state.h"

using namespace wincore;

namespace {
constexpr HGDIOBJ StockObjectBase = 0xFF00;  // stock objects live outside the handle range
}

int GetSystemMetrics(int index) {
  Backend* b = State().backend;
  return b != nullptr ? b->SystemMetric(index) : 0;
}

BOOL ExitWindows(DWORD returnCode, UINT) {
  Backend* b = State().backend;
  return b != nullptr ? b->EndSession(returnCode) : FALSE;
}

BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data) {
  Backend* b = State().backend;
  return b != nullptr ? b->ShowHelp(window, helpFile ? helpFile : "", command, data) : FALSE;
}

HICON LoadIcon(HINSTANCE, LPCSTR name) {
  return name != nullptr ? HICON(StockObjectBase + 0x80) : 0;
}
HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
  return name != nullptr ? HCURSOR(StockObjectBase + 0x81) : 0;
}

HGDIOBJ GetStockObject(int object) {
  if (object < 0 || object > 0x7F) return 0;
  return HGDIOBJ(StockObjectBase + object);
}

HDC GetDC(HWND window) {
  if (window != 0 && FindWindowRecord(window) == nullptr) return 0;
  HDC dc = NewHandle();
  State().dcs[dc] = DcRecord{window, GetStockObject(SYSTEM_FONT)};
  return dc;
}

int ReleaseDC(HWND, HDC dc) {
  return State().dcs.erase(dc) > 0 ? 1 : 0;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  auto found = State().dcs.find(dc);
  if (found == State().dcs.end()) return 0;
  HGDIOBJ previous = found->second.font;
  found->second.font = object;
  return previous;
}

DWORD GetTextExtent(HDC dc, LPCSTR text, int count) {
  auto found = State().dcs.find(dc);
  Backend* b = State().backend;
  if (found == State().dcs.end() || b == nullptr || text == nullptr) return 0;
  int width = b->TextWidth(found->second.font, text, count);
  int height = b->TextHeight(found->second.font);
  return MAKELONG(WORD(width), WORD(height));
}

BOOL Ctl3dRegister(HINSTANCE) {
  return TRUE;
}
BOOL Ctl3dAutoSubclass(HINSTANCE) {
  return TRUE;
}
BOOL Ctl3dUnregister(HINSTANCE) {
  return TRUE;
}
BOOL Ctl3dColorChange() {
  return TRUE;
}
