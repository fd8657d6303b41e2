// Windows, messages, menus, message boxes, strings, timers, keys and the session.
#pragma once

#include "platform/win/types.h"

// ---- messages ----
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SYSCOLORCHANGE = 0x0015;
constexpr UINT WM_ENDSESSION = 0x0016;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_TIMER = 0x0113;
// Sent to a window when a popup of its menu opens, and when the last one closes; wParam FALSE.
constexpr UINT WM_ENTERMENULOOP = 0x0211;
constexpr UINT WM_EXITMENULOOP = 0x0212;
constexpr UINT WM_DROPFILES = 0x0233;
// The screen changed: size, rotation, monitors; wParam bits per pixel, lParam the new width
// (low word) and height (high word).
constexpr UINT WM_DISPLAYCHANGE = 0x007E;
// Numbers from 0x0400 up are left for a window class's or a program's own messages, written
// WM_USER + n, so that they never collide with the system messages above.
constexpr UINT WM_USER = 0x0400;

// GetMessage or PeekMessage fills this, and the same record then goes through TranslateMessage and
// DispatchMessage.
struct MSG {
  HWND hwnd;
  UINT message;
  // Only 16 bits wide, unlike lParam: a value above 0xFFFF is cut here, so pointers must travel in
  // lParam.
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// ---- classes and windows ----
struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  // Number of extra bytes set aside for each window of the class, reached with GetWindowLong and
  // SetWindowLong by byte offsets from 0.
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
// Contains the bit of WS_BORDER (0x00C00000 & 0x00800000 is not 0), so a test for a caption must
// compare the masked style with the whole of WS_CAPTION; a test for non-zero also accepts a window
// with only a border.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr int CW_USEDEFAULT = -32768;

// The show commands are plain numbers, not bits: compare them for equality and never combine them.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;

// These four stand in for a window handle in SetWindowPos's insertAfter, so no real window may be
// given 0, 1, 0xFFFF or 0xFFFE as its handle.
constexpr HWND HWND_TOP = 0;
constexpr HWND HWND_BOTTOM = 1;
constexpr HWND HWND_TOPMOST = 0xFFFF;    // (HWND)-1
constexpr HWND HWND_NOTOPMOST = 0xFFFE;  // (HWND)-2
// The SWP_NO bits switch off one part of SetWindowPos, whose matching arguments are then ignored:
// SWP_NOSIZE | SWP_NOMOVE (0x0003) changes only the stacking order and leaves the rectangle alone.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CYMENU = 15;

constexpr int GWL_WNDPROC = -4;
constexpr int GWL_STYLE = -16;

ATOM RegisterClass(const WNDCLASS* windowClass);
// The window procedure already runs during this call, for WM_CREATE, before the caller has the
// handle. For a child window the menu argument carries the control's id instead of a menu. Returns
// 0 on failure.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);
// Window procedures hand on here each message they do not answer themselves, and return its
// result.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A procedure that has replaced another one passes messages on to the old one through this call.
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Negative indexes name fields of the window itself (the GWL_ values); indexes from 0 up are byte
// offsets into the extra bytes its class asked for.
LONG GetWindowLong(HWND window, int index);
LONG SetWindowLong(HWND window, int index, LONG value);
// The result tells whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND window, int showCommand);
void UpdateWindow(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags);
// Gives screen coordinates, whereas GetClientRect gives client coordinates, whose left and top are
// 0; the two rectangles cannot be mixed without converting.
void GetWindowRect(HWND window, RECT* rect);
void GetClientRect(HWND window, RECT* rect);
void SetWindowText(HWND window, LPCSTR text);
int GetWindowText(HWND window, char* buffer, int size);
HWND GetParent(HWND window);
int GetSystemMetrics(int index);

// ---- messages and the queue ----
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message and returns before it is handled, unlike SendMessage, which returns the
// handler's result. Whatever lParam points to must therefore still exist when the message is
// dispatched.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Ends no loop by itself: it makes a later GetMessage return FALSE, and the exit code arrives in
// that message's wParam.
void PostQuitMessage(int exitCode);
// Waits for the next message of the task; FALSE when it is WM_QUIT.
BOOL GetMessage(MSG* msg, HWND window, UINT first, UINT last);
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;
// Does not wait: FALSE means that no matching message was there. With PM_NOREMOVE the message
// stays queued and will be found again.
BOOL PeekMessage(MSG* msg, HWND window, UINT first, UINT last, UINT remove);
// Makes WM_CHAR messages out of key presses, so a message loop calls it before DispatchMessage.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);

// ---- timers ----
UINT SetTimer(HWND window, UINT id, UINT milliseconds, void* timerProc);
BOOL KillTimer(HWND window, UINT id);

// ---- menus ----
constexpr UINT MF_STRING = 0x0000;
// MF_STRING, MF_BYCOMMAND, MF_UNCHECKED and MF_ENABLED are all 0 and mean only that the opposite
// bit is absent. Masking with them always yields 0; test for MF_GRAYED, MF_DISABLED, MF_CHECKED or
// MF_BYPOSITION instead.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
// Makes the item argument a position counted from 0; without this bit it is a command id.
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;

HMENU LoadMenu(HINSTANCE instance, LPCSTR name);
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
HMENU GetMenu(HWND window);
BOOL SetMenu(HWND window, HMENU menu);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);
int GetMenuString(HMENU menu, UINT item, char* buffer, int size, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
// For MF_POPUP, newItem is the popup's handle.
BOOL AppendMenu(HMENU menu, UINT flags, UINT newItem, LPCSTR text);
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT newItem, LPCSTR text);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// The pictures drawn in front of an entry, unchecked and checked: a bitmap, or an icon that
// ExtractIcon gave; 0 for none. FALSE when the menu has no such entry.
BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HANDLE unchecked, HANDLE checked);
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT newItem, LPCSTR text);
int CheckMenuItem(HMENU menu, UINT item, UINT check);
// MF_ENABLED, MF_GRAYED or MF_DISABLED, by command or (MF_BYPOSITION) position; returns the
// previous state, or -1 when there is no such item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
void DrawMenuBar(HWND window);

// ---- resources ----
int LoadString(HINSTANCE instance, UINT id, char* buffer, int size);
// A name of '#' and digits refers to a resource by number. The arrow and the icon can share one
// number because LoadCursor and LoadIcon look among different kinds of resource.
constexpr LPCSTR IDC_ARROW = "#32512";
constexpr LPCSTR IDI_APPLICATION = "#32512";
HICON LoadIcon(HINSTANCE instance, LPCSTR name);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);

// ---- message boxes ----
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
// The button set is a number in the low four bits, not a set of flags: MB_YESNOCANCEL (3) also has
// the bits of 1 and 2. Mask first, then compare: a style of 0x0023 gives 3 with this mask and
// 0x0020, the question icon, with MB_ICONMASK.
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x0020;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
// Returns only when the user has answered, with the ID value of the button chosen.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// ---- keys ----
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
// Bit 15: the key is down now; bit 0: it was pressed since the previous query of that key.
int GetAsyncKeyState(int virtualKey);

// ---- session and help ----
constexpr DWORD EW_RESTARTWINDOWS = 0x42;
constexpr DWORD EW_REBOOTSYSTEM = 0x43;
BOOL ExitWindows(DWORD returnCode, UINT reserved);
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
// For HELP_CONTEXT, data is the context number to show.
BOOL WinHelp(HWND window, LPCSTR helpFile, UINT command, DWORD data);

// ---- files dropped from the file manager ----
void DragAcceptFiles(HWND window, BOOL accept);
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);
BOOL DragQueryPoint(HDROP drop, POINT* point);
// Releases the drop that WM_DROPFILES brought in wParam; query its files and point before this
// call, as the handle is of no use afterwards.
void DragFinish(HDROP drop);

// ---- three-dimensional dialog controls: nothing to do on this platform ----
BOOL Ctl3dRegister(HINSTANCE instance);
BOOL Ctl3dAutoSubclass(HINSTANCE instance);
BOOL Ctl3dUnregister(HINSTANCE instance);
BOOL Ctl3dColorChange();
