// State shared by the core's files; only the core includes this.
#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <string>

#include "platform/window/core.h"

namespace wincore {

struct ClassRecord {
  WNDCLASS info{};
  std::string name;
  std::string menuName;
};

struct TimerRecord {
  HWND window = 0;
  UINT id = 0;
  UINT interval = 0;
  std::chrono::steady_clock::time_point due;
};

struct DropRecord {
  std::vector<std::string> files;
  POINT point{};
};

struct DcRecord {
  HWND window = 0;  // 0 for a memory context
  HGDIOBJ font = 0;
  DWORD textColor = 0x000000;
  DWORD backColor = 0xFFFFFF;
  HGDIOBJ bitmap = 0;  // what a memory context holds
  std::unique_ptr<Painter> painter;
};

struct BitmapRecord {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb;  // rows top-down, 0x00RRGGBB
};

struct KeyRecord {
  bool down = false;
  bool pressedSinceQuery = false;
};

struct CoreState {
  Backend* backend = nullptr;
  std::map<std::string, ClassRecord> classes;  // by upper-cased name
  std::map<HWND, WindowRecord> windows;
  std::map<HMENU, MenuRecord> menus;
  std::map<HDROP, DropRecord> drops;
  std::map<HDC, DcRecord> dcs;
  std::map<HGDIOBJ, BitmapRecord> bitmaps;
  HWND focus = 0;
  OpenMenuState openMenu;
  std::deque<MSG> queue;
  std::vector<TimerRecord> timers;
  bool quitPending = false;
  int quitCode = 0;
  KeyRecord keys[256];
  UINT numTasks = 1;
  WORD nextHandle = 0x0020;
  std::uint64_t serial = 0;  // stamps creation and showing order
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

CoreState& State();
std::string UpperName(const char* name);
DWORD MessageTime();
// Sends a control's notification to its parent as WM_COMMAND.
void NotifyParent(HWND control, WORD code);
void NotifyView(HWND window, Change change);
// The class of every dialog window and message box.
constexpr char DialogClassName[] = "#32770";
// The procedure of every dialog window: hands each message to the dialog's own procedure first.
LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The built-in control classes, found by upper-cased name; null for any other.
const WNDCLASS* FindBuiltinClass(const std::string& upperName);
// The next stamp of creation or showing order.
std::uint64_t NextSerial();
// The dialog manager's view of controls.
bool IsClass(const WindowRecord& r, const char* upperName);
DWORD ButtonType(const WindowRecord& r);
bool IsPushButton(const WindowRecord& r);
// A button pressed without a click (a key): automatic radio buttons and check boxes change,
// then BN_CLICKED; the focus stays where it is.
void PressesButton(HWND button);
// Sets an edit's selection (caret at `caret`), on character boundaries within its text.
void SelectText(WindowRecord& edit, int anchor, int caret);
// A static or a group box: it only shows, and names the control after it.
bool IsLabel(const WindowRecord& r);
// The one test of what can take the focus, and so clicks and keys: enabled, visible, and not a
// label. Tab stops are the controls among these that carry WS_TABSTOP.
bool TakesFocus(const WindowRecord* r);
// Where the focus goes when the focused control can no longer hold it: the next tab stop after
// it, else the next control that takes the focus at all; 0 when there is none.
HWND NextToFocus(HWND dialog, HWND from);
// The focused control was disabled or hidden: the focus moves on to NextToFocus inside a dialog,
// and nowhere outside one.
void PassFocusOn(HWND control);
// The control's group: from the nearest WS_GROUP control at or before it (the first child
// starts one) to the next WS_GROUP control, in child order.
std::vector<HWND> GroupOf(HWND control);
// Gives the default frame to the dialog's framed button, and takes it from the others.
void MoveDefaultFrame(HWND dialog);
// Runs a dialog modally until it ends (its result) or goes away (0); destroys it after and gives
// the focus back to focusBefore.
int RunModalLoop(HWND dialog, HWND owner, HWND focusBefore);
// A message box, laid out and with the focus on its first button, not yet shown.
HWND MakeMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style);
// The handle in use by any kind of object.
bool HandleInUse(HANDLE handle);

}  // namespace wincore
