// The window core: the single record of every window, menu, timer and queued message, and the
// seam to whatever shows them (the FLTK view, or a scripted user in tests).
#pragma once

#include <string>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/user.h"

namespace wincore {

struct WindowRecord {
  HWND handle = 0;
  std::string className;
  WNDPROC proc = nullptr;
  std::string text;
  DWORD style = 0;
  HWND parent = 0;  // owner of a popup, parent of a child
  HMENU menu = 0;
  RECT rect{};  // screen coordinates
  bool visible = false;
  bool minimized = false;
  bool maximized = false;
  bool topmost = false;
  bool acceptsFiles = false;
  HICON icon = 0;
  HBRUSH background = 0;
  std::vector<LONG> extraWords;
};

struct MenuItem {
  UINT flags = 0;  // MF_ bits as given, without MF_BYPOSITION
  UINT id = 0;     // command id, or the popup's handle for MF_POPUP
  std::string text;
};

struct MenuRecord {
  HMENU handle = 0;
  std::vector<MenuItem> items;
};

enum class Change { Created, Moved, Shown, ZOrder, Text, MenuBar };

// What the core asks of the display side.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual void WindowChanged(HWND window, Change change) = 0;
  virtual void WindowDestroyed(HWND window) = 0;
  // Blocks until input arrived (turned into posted messages) or timeoutMs passed (-1: no limit).
  // Returns false when no input can ever come again.
  virtual bool WaitForEvents(int timeoutMs) = 0;
  virtual int RunMessageBox(HWND owner, const char* text, const char* caption, UINT style) = 0;
  virtual int TextWidth(HGDIOBJ font, const char* text, int count) = 0;
  virtual int TextHeight(HGDIOBJ font) = 0;
  virtual int SystemMetric(int index) = 0;
  virtual BOOL EndSession(DWORD returnCode) = 0;
  virtual BOOL ShowHelp(HWND window, const char* helpFile, UINT command, DWORD data) = 0;
};

void SetBackend(Backend* backend);
Backend* CurrentBackend();

// Forgets every window, class, menu, timer, message and key state (tests start from here).
void ResetCore();

WindowRecord* FindWindowRecord(HWND window);
MenuRecord* FindMenuRecord(HMENU menu);
std::vector<HWND> AllWindows();

// Input from the display side.
void SetKeyDown(int virtualKey, bool down);
// Posts WM_DROPFILES with the dropped host-side files given in DOS form, at a client point.
void DropFiles(HWND window, const std::vector<std::string>& dosPaths, POINT clientPoint);
void SetNumTasks(UINT tasks);

// Dispatches every queued message and due timer without waiting; used inside modal loops so the
// queue keeps flowing there. A quit message stays queued for the main loop.
void DispatchPending();
// Milliseconds until the next timer is due; -1 when there is none.
int MillisecondsToNextTimer();

HANDLE NewHandle();

}  // namespace wincore
