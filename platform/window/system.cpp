// Screen metrics, the session, help, stock objects and the three-dimensional controls.
#include "platform/window/core_state.h"

using namespace wincore;

namespace {
constexpr HGDIOBJ StockObjectBase = 0xFF00;  // stock objects live outside the handle range
}

// Like the two functions after it, forwards to the backend and returns 0 when none is installed.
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

// The name is only tested for null, not looked up, so every named icon shares one handle.
HICON LoadIcon(HINSTANCE, LPCSTR name) {
  return name != nullptr ? HICON(StockObjectBase + 0x80) : 0;
}
HCURSOR LoadCursor(HINSTANCE, LPCSTR name) {
  return name != nullptr ? HCURSOR(StockObjectBase + 0x81) : 0;
}

HGDIOBJ GetStockObject(int object) {
  // The limit keeps stock handles below the icon and cursor values: object 5 gives 0xFF05, and the
  // highest, 0xFF7F, is just under the icon's 0xFF80.
  if (object < 0 || object > 0x7F) return 0;
  return HGDIOBJ(StockObjectBase + object);
}

// The Ctl3d calls keep no state and report success in whatever order they come.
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
