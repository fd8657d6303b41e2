// Classes and windows.
#include <algorithm>
#include <cstring>

#include "platform/window/core_state.h"

using namespace wincore;

namespace {

void Notify(HWND window, Change change) {
  if (Backend* b = State().backend) b->WindowChanged(window, change);
}

}  // namespace

ATOM RegisterClass(const WNDCLASS* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
      windowClass->lpfnWndProc == nullptr) {
    return 0;
  }
  std::string key = UpperName(windowClass->lpszClassName);
  if (State().classes.count(key)) return 0;
  ClassRecord record;
  record.info = *windowClass;
  record.name = windowClass->lpszClassName;
  record.menuName = windowClass->lpszMenuName ? windowClass->lpszMenuName : "";
  State().classes[key] = record;
  return ATOM(State().classes.size());
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void*) {
  auto found = State().classes.find(UpperName(className));
  if (found == State().classes.end()) return 0;
  const ClassRecord& cls = found->second;
  if (parent != 0 && FindWindowRecord(parent) == nullptr) return 0;

  WindowRecord record;
  record.handle = NewHandle();
  record.className = cls.name;
  record.proc = cls.info.lpfnWndProc;
  record.text = windowName ? windowName : "";
  record.style = style & ~WS_VISIBLE;
  record.parent = parent;
  record.icon = cls.info.hIcon;
  record.background = cls.info.hbrBackground;
  record.extraWords.assign((cls.info.cbWndExtra + 3) / 4, 0);
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) width = height = 100;
  if ((style & WS_CHILD) != 0 && parent != 0) {
    const RECT& p = FindWindowRecord(parent)->rect;
    x += p.left;
    y += p.top;
  }
  record.rect = RECT{x, y, x + width, y + height};
  if ((style & WS_CHILD) == 0) {
    record.menu =
        menu != 0 ? menu
                  : (cls.menuName.empty() ? HMENU(0) : LoadMenu(instance, cls.menuName.c_str()));
  }
  HWND handle = record.handle;
  State().windows[handle] = record;
  Notify(handle, Change::Created);

  if (SendMessage(handle, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(handle);
    return 0;
  }
  if ((style & WS_VISIBLE) != 0) ShowWindow(handle, SW_SHOW);
  return handle;
}

BOOL IsWindow(HWND window) {
  return FindWindowRecord(window) != nullptr;
}

BOOL DestroyWindow(HWND window) {
  if (FindWindowRecord(window) == nullptr) return FALSE;
  SendMessage(window, WM_DESTROY, 0, 0);
  // Children and owned windows go with it.
  for (HWND other : AllWindows()) {
    WindowRecord* r = FindWindowRecord(other);
    if (r != nullptr && r->parent == window) DestroyWindow(other);
  }
  WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) return TRUE;
  if (record->menu != 0) DestroyMenu(record->menu);
  auto& timers = State().timers;
  std::erase_if(timers, [window](const TimerRecord& t) { return t.window == window; });
  auto& queue = State().queue;
  std::erase_if(queue, [window](const MSG& m) { return m.hwnd == window; });
  State().windows.erase(window);
  if (Backend* b = State().backend) b->WindowDestroyed(window);
  return TRUE;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    default:
      return 0;
  }
}

LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(window, message, wParam, lParam) : 0;
}

LONG GetWindowLong(HWND window, int index) {
  WindowRecord* r = FindWindowRecord(window);
  if (r == nullptr) return 0;
  if (index == GWL_STYLE) return LONG(r->style | (r->visible ? WS_VISIBLE : 0));
  if (index >= 0 && index / 4 < int(r->extraWords.size())) return r->extraWords[index / 4];
  return 0;
}

LONG SetWindowLong(HWND window, int index, LONG value) {
  WindowRecord* r = FindWindowRecord(window);
  if (r == nullptr) return 0;
  if (index == GWL_STYLE) {
    LONG old = LONG(r->style);
    r->style = DWORD(value) & ~WS_VISIBLE;
    return old;
  }
  if (index >= 0 && index / 4 < int(r->extraWords.size())) {
    LONG old = r->extraWords[index / 4];
    r->extraWords[index / 4] = value;
    return old;
  }
  return 0;
}

BOOL ShowWindow(HWND window, int showCommand) {
  WindowRecord* r = FindWindowRecord(window);
  if (r == nullptr) return FALSE;
  BOOL wasVisible = r->visible ? TRUE : FALSE;
  switch (showCommand) {
    case SW_HIDE:
      r->visible = false;
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      r->visible = true;
      r->minimized = true;
      r->maximized = false;
      break;
    case SW_SHOWMAXIMIZED:
      r->visible = true;
      r->minimized = false;
      r->maximized = true;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      r->visible = true;
      r->minimized = false;
      r->maximized = false;
      break;
    default:
      r->visible = true;
      break;
  }
  if (bool(wasVisible) != r->visible) SendMessage(window, WM_SHOWWINDOW, r->visible, 0);
  Notify(window, Change::Shown);
  return wasVisible;
}

void UpdateWindow(HWND window) {
  if (FindWindowRecord(window) != nullptr) SendMessage(window, WM_PAINT, 0, 0);
}

BOOL IsWindowVisible(HWND window) {
  for (WindowRecord* r = FindWindowRecord(window); r != nullptr;
       r = (r->style & WS_CHILD) ? FindWindowRecord(r->parent) : nullptr) {
    if (!r->visible) return FALSE;
  }
  return FindWindowRecord(window) != nullptr ? TRUE : FALSE;
}

BOOL IsIconic(HWND window) {
  WindowRecord* r = FindWindowRecord(window);
  return r != nullptr && r->minimized ? TRUE : FALSE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
  return SetWindowPos(window, 0, x, y, width, height, SWP_NOZORDER);
}

BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  WindowRecord* r = FindWindowRecord(window);
  if (r == nullptr) return FALSE;
  RECT old = r->rect;
  if ((flags & SWP_NOMOVE) == 0) {
    if ((r->style & WS_CHILD) != 0 && r->parent != 0) {
      const RECT& p = FindWindowRecord(r->parent)->rect;
      x += p.left;
      y += p.top;
    }
    r->rect.right = x + (old.right - old.left);
    r->rect.bottom = y + (old.bottom - old.top);
    r->rect.left = x;
    r->rect.top = y;
  }
  if ((flags & SWP_NOSIZE) == 0) {
    r->rect.right = r->rect.left + width;
    r->rect.bottom = r->rect.top + height;
  }
  if ((flags & SWP_NOZORDER) == 0) {
    if (insertAfter == HWND_TOPMOST) r->topmost = true;
    if (insertAfter == HWND_NOTOPMOST) r->topmost = false;
    Notify(window, Change::ZOrder);
  }
  bool moved = old.left != r->rect.left || old.top != r->rect.top;
  bool sized = (old.right - old.left) != (r->rect.right - r->rect.left) ||
               (old.bottom - old.top) != (r->rect.bottom - r->rect.top);
  if (moved) SendMessage(window, WM_MOVE, 0, LPARAM(MAKELONG(WORD(x), WORD(y))));
  if (sized) {
    SendMessage(
        window, WM_SIZE, 0,
        LPARAM(MAKELONG(WORD(r->rect.right - r->rect.left), WORD(r->rect.bottom - r->rect.top))));
  }
  if (moved || sized) Notify(window, Change::Moved);
  if ((flags & SWP_SHOWWINDOW) != 0) ShowWindow(window, SW_SHOW);
  if ((flags & SWP_HIDEWINDOW) != 0) ShowWindow(window, SW_HIDE);
  return TRUE;
}

void GetWindowRect(HWND window, RECT* rect) {
  WindowRecord* r = FindWindowRecord(window);
  if (rect != nullptr) *rect = r != nullptr ? r->rect : RECT{};
}

void GetClientRect(HWND window, RECT* rect) {
  WindowRecord* r = FindWindowRecord(window);
  if (rect == nullptr) return;
  *rect = r != nullptr ? RECT{0, 0, r->rect.right - r->rect.left, r->rect.bottom - r->rect.top}
                       : RECT{};
}

void SetWindowText(HWND window, LPCSTR text) {
  WindowRecord* r = FindWindowRecord(window);
  if (r == nullptr) return;
  r->text = text ? text : "";
  Notify(window, Change::Text);
}

int GetWindowText(HWND window, char* buffer, int size) {
  WindowRecord* r = FindWindowRecord(window);
  if (buffer == nullptr || size <= 0) return 0;
  std::string text = r != nullptr ? r->text : "";
  int length = std::min(int(text.size()), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return length;
}

HWND GetParent(HWND window) {
  WindowRecord* r = FindWindowRecord(window);
  return r != nullptr ? r->parent : HWND(0);
}
