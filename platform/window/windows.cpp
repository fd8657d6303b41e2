// Classes and windows.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/win/dialogs.h"
#include "platform/window/core_state.h"

using namespace wincore;

namespace {

void Notify(HWND window, Change change) {
  NotifyView(window, change);
}

// Built-in controls keep room for two words, a long and a word of their own; a subclassing
// procedure may use them.
constexpr int ControlExtraBytes = 10;

// Reads a value from the window's extra bytes, or zero where it would not fit whole. With 10 bytes
// a four-byte value fits at offset 6 but not at 7. The copy by memcpy allows offsets that are not
// aligned for T.
template <typename T>
T ReadExtra(const WindowRecord& r, int offset) {
  T value{};
  if (offset < 0 || offset + int(sizeof(T)) > int(r.extraBytes.size())) return value;
  std::memcpy(&value, r.extraBytes.data() + offset, sizeof(T));
  return value;
}

// Returns the value that stood there before; out of range nothing is written and the answer is
// zero.
template <typename T>
T WriteExtra(WindowRecord& r, int offset, T value) {
  T old = ReadExtra<T>(r, offset);
  if (offset < 0 || offset + int(sizeof(T)) > int(r.extraBytes.size())) return T{};
  std::memcpy(r.extraBytes.data() + offset, &value, sizeof(T));
  return old;
}

// Children keep their place in their parent when it moves.
void MoveChildren(HWND parent, int dx, int dy) {
  // Rectangles are kept in screen coordinates, children's too, so a move has to be added to all
  // levels below. The children get no WM_MOVE for it.
  for (HWND child : ChildrenOf(parent)) {
    WindowRecord* c = FindWindowRecord(child);
    if (c == nullptr) continue;
    c->rect.left += dx;
    c->rect.right += dx;
    c->rect.top += dy;
    c->rect.bottom += dy;
    MoveChildren(child, dx, dy);
  }
}

}  // namespace

ATOM RegisterClass(const WNDCLASS* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr ||
      windowClass->lpfnWndProc == nullptr) {
    return 0;
  }
  std::string key = UpperName(windowClass->lpszClassName);
  // Names are compared in upper case. A second registration fails and leaves the first as it was.
  if (State().classes.count(key)) return 0;
  ClassRecord record;
  record.info = *windowClass;
  // The names are copied into strings because info holds just the caller's pointers.
  record.name = windowClass->lpszClassName;
  record.menuName = windowClass->lpszMenuName ? windowClass->lpszMenuName : "";
  State().classes[key] = record;
  return ATOM(State().classes.size());
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void*) {
  std::string upperClass = UpperName(className);
  auto found = State().classes.find(upperClass);
  // Declared outside the branch because cls below may refer to it for the rest of the function.
  ClassRecord builtin;
  if (found == State().classes.end()) {
    const WNDCLASS* info = FindBuiltinClass(upperClass);
    if (info == nullptr) return 0;
    builtin.info = *info;
    builtin.name = upperClass;
  }
  const ClassRecord& cls = found != State().classes.end() ? found->second : builtin;
  if (parent != 0 && FindWindowRecord(parent) == nullptr) return 0;

  WindowRecord record;
  record.handle = NewHandle();
  record.className = cls.name;
  record.proc = cls.info.lpfnWndProc;
  record.classProc = cls.info.lpfnWndProc;
  record.text = windowName ? windowName : "";
  // Visibility lives in the record's visible flag, not in the style; GetWindowLong puts the bit
  // back for callers.
  record.style = style & ~WS_VISIBLE;
  record.parent = parent;
  record.icon = cls.info.hIcon;
  record.background = cls.info.hbrBackground;
  // A registered class of the same name as a built-in one is found first and gets the extra bytes
  // it asked for, not the ten of a control.
  int extra = found == State().classes.end() ? ControlExtraBytes : cls.info.cbWndExtra;
  record.extraBytes.assign(std::max(extra, 0), 0);
  record.enabled = (style & WS_DISABLED) == 0;
  // The default is looked for in x and width alone; y and height are then replaced with them.
  if (x == CW_USEDEFAULT) x = y = 0;
  if (width == CW_USEDEFAULT) width = height = 100;
  // A child's position is given relative to its parent and stored in screen coordinates: x 8 in a
  // parent at 100 becomes 108.
  if ((style & WS_CHILD) != 0 && parent != 0) {
    const RECT& p = FindWindowRecord(parent)->rect;
    x += p.left;
    y += p.top;
  }
  record.rect = RECT{x, y, x + width, y + height};
  if (upperClass == "STATIC") {
    record.control.noPrefix = (style & StaticNoPrefix) != 0;
    if ((style & SS_TYPEMASK) == StaticIcon && !record.text.empty()) {
      record.control.iconMark = record.text[0];
    }
  }
  if ((style & WS_CHILD) != 0) {
    // For a child the menu argument carries the control id, taken as a signed 16-bit number:
    // 0xFFFF becomes -1.
    record.id = int(std::int16_t(menu));
  } else {
    record.menu =
        menu != 0 ? menu
                  : (cls.menuName.empty() ? HMENU(0) : LoadMenu(instance, cls.menuName.c_str()));
  }
  HWND handle = record.handle;
  // The creation stamp lets a backend tell one box from the next, as ScriptedUser::AnswerBox does.
  record.created = NextSerial();
  // The record must be in the table before WM_CREATE is sent, or the window procedure could not
  // look up its own window.
  State().windows[handle] = record;
  if ((style & WS_CHILD) != 0 && parent != 0) FindWindowRecord(parent)->children.push_back(handle);
  Notify(handle, Change::Created);

  // A procedure that answers -1 refuses the window, which is then destroyed in the usual way,
  // WM_DESTROY included.
  if (SendMessage(handle, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(handle);
    return 0;
  }
  if ((style & WS_VISIBLE) != 0) ShowWindow(handle, SW_SHOW);
  return handle;
}

BOOL DestroyWindow(HWND window) {
  if (FindWindowRecord(window) == nullptr) return FALSE;
  // Sent while the children still exist, so the procedure can still read its controls.
  SendMessage(window, WM_DESTROY, 0, 0);
  // Children and owned windows go with it.
  for (HWND other : AllWindows()) {
    // The record is looked up anew for each handle, since destroying one window can take others in
    // the list with it. Owned top-level windows match too, as parent holds their owner.
    WindowRecord* r = FindWindowRecord(other);
    if (r != nullptr && r->parent == window) DestroyWindow(other);
  }
  // The handlers run above may already have destroyed this window; then nothing is left to do.
  WindowRecord* record = FindWindowRecord(window);
  if (record == nullptr) return TRUE;
  if (WindowRecord* parent = FindWindowRecord(record->parent)) std::erase(parent->children, window);
  if (record->menu != 0) DestroyMenu(record->menu);
  auto& timers = State().timers;
  std::erase_if(timers, [window](const TimerRecord& t) { return t.window == window; });
  auto& queue = State().queue;
  // Messages still queued for the window are dropped, so none is delivered to a handle that no
  // longer exists.
  std::erase_if(queue, [window](const MSG& m) { return m.hwnd == window; });
  if (State().focus == window) State().focus = 0;
  // Its menu's popups go without a word: the window hears nothing more.
  if (State().openMenu.bar == window) State().openMenu = OpenMenuState{};
  // The backend is told after the record is gone: it can use the handle as a key of its own, but
  // not look the window up.
  State().windows.erase(window);
  if (Backend* b = State().backend) b->WindowDestroyed(window);
  return TRUE;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* r = FindWindowRecord(window);
  switch (message) {
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_SETTEXT:
      if (r == nullptr) return FALSE;
      r->text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
      Notify(window, Change::Text);
      return TRUE;
    case WM_GETTEXT:
      return GetWindowText(window, reinterpret_cast<char*>(lParam), int(wParam));
    case WM_GETTEXTLENGTH:
      return r != nullptr ? LRESULT(r->text.size()) : 0;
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
  return ReadExtra<LONG>(*r, index);
}

LONG SetWindowLong(HWND window, int index, LONG value) {
  WindowRecord* r = FindWindowRecord(window);
  if (r == nullptr) return 0;
  if (index == GWL_STYLE) {
    LONG old = LONG(r->style);
    // The visible bit of the new style is ignored; showing and hiding go through ShowWindow, which
    // also sends the messages.
    r->style = DWORD(value) & ~WS_VISIBLE;
    return old;
  }
  return WriteExtra<LONG>(*r, index, value);
}

WORD GetWindowWord(HWND window, int offset) {
  WindowRecord* r = FindWindowRecord(window);
  return r != nullptr ? ReadExtra<WORD>(*r, offset) : 0;
}

WORD SetWindowWord(HWND window, int offset, WORD value) {
  WindowRecord* r = FindWindowRecord(window);
  return r != nullptr ? WriteExtra<WORD>(*r, offset, value) : 0;
}

LONG_PTR GetWindowLongPtr(HWND window, int index) {
  WindowRecord* r = FindWindowRecord(window);
  if (r == nullptr) return 0;
  if (index == GWL_WNDPROC) return reinterpret_cast<LONG_PTR>(r->proc);
  return GetWindowLong(window, index);
}

LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
  WindowRecord* r = FindWindowRecord(window);
  if (r == nullptr) return 0;
  // Just the procedure is kept at pointer width; a value for another index is cut to a LONG.
  if (index != GWL_WNDPROC) return SetWindowLong(window, index, LONG(value));
  LONG_PTR old = reinterpret_cast<LONG_PTR>(r->proc);
  r->proc = reinterpret_cast<WNDPROC>(value);
  Notify(window, Change::Procedure);
  return old;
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
      // Other commands, SW_SHOW among them, make the window visible and leave it minimized or
      // maximized as it was.
      r->visible = true;
      break;
  }
  // Stamped when a hidden window appears, not when a visible one is shown again, so OpenDialog's
  // order follows actual appearances.
  if (!wasVisible && r->visible) r->shown = NextSerial();
  if (bool(wasVisible) != r->visible) SendMessage(window, WM_SHOWWINDOW, r->visible, 0);
  // Told even when visibility stayed the same, because the minimized or maximized state may have
  // changed.
  Notify(window, Change::Shown);
  if (!r->visible && (r->style & WS_CHILD) != 0) PassFocusOn(window);
  return wasVisible;
}

void UpdateWindow(HWND window) {
  if (FindWindowRecord(window) == nullptr) return;
  if (Backend* b = State().backend) {
    b->PaintNow(window);
  } else {
    SendMessage(window, WM_PAINT, 0, 0);
  }
}

BOOL IsWindowVisible(HWND window) {
  // Climbs from a control to its top-level window; one hidden window on the way hides it. The
  // climb ends at the first window without WS_CHILD, so a hidden owner does not hide its dialog.
  for (WindowRecord* r = FindWindowRecord(window); r != nullptr;
       r = (r->style & WS_CHILD) ? FindWindowRecord(r->parent) : nullptr) {
    if (!r->visible) return FALSE;
    bool topLevel = (r->style & WS_CHILD) == 0;
    if (Backend* b = State().backend; topLevel && b != nullptr && !b->ShownOnScreen(r->handle)) {
      return FALSE;
    }
  }
  // The loop also falls through at once for an unknown handle, which must not count as visible.
  return FindWindowRecord(window) != nullptr ? TRUE : FALSE;
}

BOOL IsIconic(HWND window) {
  WindowRecord* r = FindWindowRecord(window);
  // Hiding does not clear the flag: a window minimized and then hidden still answers TRUE.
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
    // The old size is carried along, so a move alone keeps it: a window from 10 to 110 moved to
    // 120 ends at 220.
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
    // Of the stacking order just the topmost flag is kept here; another insertAfter value changes
    // no record and is merely announced.
    if (insertAfter == HWND_TOPMOST) r->topmost = true;
    if (insertAfter == HWND_NOTOPMOST) r->topmost = false;
    Notify(window, Change::ZOrder);
  }
  bool moved = old.left != r->rect.left || old.top != r->rect.top;
  // The children follow before WM_MOVE and WM_SIZE go out, so a handler that reads their
  // rectangles finds them in the new place.
  if (moved) MoveChildren(window, r->rect.left - old.left, r->rect.top - old.top);
  bool sized = (old.right - old.left) != (r->rect.right - r->rect.left) ||
               (old.bottom - old.top) != (r->rect.bottom - r->rect.top);
  if (moved) SendMessage(window, WM_MOVE, 0, LPARAM(MAKELONG(WORD(x), WORD(y))));
  if (sized) {
    SendMessage(
        window, WM_SIZE, 0,
        LPARAM(MAKELONG(WORD(r->rect.right - r->rect.left), WORD(r->rect.bottom - r->rect.top))));
  }
  // Setting the rectangle a window already has sends no message and no notice of a move.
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
  // Nothing is taken off for a frame or menu: a window at 100, 50 to 300, 200 has the client area
  // 0, 0 to 200, 150.
  if (rect == nullptr) return;
  *rect = r != nullptr ? RECT{0, 0, r->rect.right - r->rect.left, r->rect.bottom - r->rect.top}
                       : RECT{};
}

void SetWindowText(HWND window, LPCSTR text) {
  // Goes through the window procedure, so a subclassed window sees the change; DefWindowProc does
  // the storing.
  SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : ""));
}

// Cut to the buffer, never inside a UTF-8 character.
int GetWindowText(HWND window, char* buffer, int size) {
  // Reads the record directly: DefWindowProc answers WM_GETTEXT by calling this function, so
  // sending that message from here would go round without end.
  WindowRecord* r = FindWindowRecord(window);
  if (buffer == nullptr || size <= 0) return 0;
  std::string text = r != nullptr ? r->text : "";
  // One byte is kept for the terminator. If the cut falls inside a character it moves back: "abé"
  // is 4 bytes, and a buffer of 4 has room for 3, but byte 3 continues the é, so "ab" is copied
  // and 2 returned.
  int length = std::min(int(text.size()), size - 1);
  while (length > 0 && length < int(text.size()) && (text[length] & 0xC0) == 0x80) --length;
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return length;
}

HWND GetParent(HWND window) {
  WindowRecord* r = FindWindowRecord(window);
  // For a top-level window this is the owner it was created with, or 0.
  return r != nullptr ? r->parent : HWND(0);
}
