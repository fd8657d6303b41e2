// The window core: the single record of every window, menu, timer and queued message, and the
// seam to whatever shows them (the FLTK view, or a scripted user in tests).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/gdi.h"
#include "platform/win/user.h"

namespace wincore {

struct ListEntry {
  std::string text;
  LONG data = 0;
};

// What the built-in controls hold: an edit's limit and selected text, a button's check, a list's
// entries and selection, a drop-down list's open state and the entry highlighted while open.
struct ControlState {
  int textLimit = 30000;
  // An edit's selection as byte offsets: from its anchor to the caret, which stands at
  // selectedTo; the two are equal when nothing is selected.
  int selectedFrom = 0;
  int selectedTo = 0;
  UINT check = 0;
  std::vector<ListEntry> entries;
  int selection = -1;
  bool dropped = false;
  int highlight = -1;
  // A static that shows '&' as it stands (a message box's text), and one that shows a box's
  // icon: its mark.
  bool noPrefix = false;
  char iconMark = 0;
};

using DialogProc = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

// Styles of the statics a message box is made of (the original platform's values): a text shown
// as it stands, and an icon whose text is its mark.
constexpr DWORD StaticNoPrefix = 0x0080;
constexpr DWORD StaticIcon = 0x0003;

struct WindowRecord {
  HWND handle = 0;
  int id = 0;  // a child control's id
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
  bool enabled = true;
  std::vector<BYTE> extraBytes;
  WNDPROC classProc = nullptr;  // the class's own procedure; proc differs once subclassed
  ControlState control;
  // Dialogs: their procedure, and how a modal one ended.
  DialogProc dialogProc = nullptr;
  bool modal = false;  // run by DialogBox: its owner takes no input meanwhile
  bool dialogEnded = false;
  int dialogResult = 0;
  HWND defaultButton = 0;
  UINT boxStyle = 0;  // a message box: its MB_ style
  bool messageBox = false;
  std::string boxText;  // its text as given, before it was broken into lines
  HWND boxOwner = 0;    // the owner it was asked for, a window or not
  // Children in creation order: tab order, groups and GetDlgItem follow it, never handles.
  std::vector<HWND> children;
  std::uint64_t created = 0;  // creation order among all windows
  std::uint64_t shown = 0;    // when it was last shown; 0 while never
};

struct MenuItem {
  UINT flags = 0;  // MF_ bits as given, without MF_BYPOSITION
  UINT id = 0;     // command id, or the popup's handle for MF_POPUP
  std::string text;
  HANDLE picture = 0;         // drawn in front of the text (SetMenuItemBitmaps)
  HANDLE checkedPicture = 0;  // the same while the entry is checked
};

struct MenuRecord {
  HMENU handle = 0;
  std::vector<MenuItem> items;
};

enum class Change {
  Created,
  Moved,
  Shown,
  ZOrder,
  Text,
  MenuBar,
  Enabled,
  Check,      // a button's check
  Entries,    // the entries of a list or combo box
  Selection,  // a list's selection or highlight, an edit's selected text
  Dropped,    // a drop-down list opened or closed
  Style,      // a push button became or stopped being the default one
  Focus,      // the window now has the keyboard focus
  Procedure,  // subclassed: the window paints itself from now on
  Paint,      // invalidated: to be painted again
  MenuOpen,   // the bar's open title or a highlighted item of its popups changed
};

// Where a display context draws: client coordinates of its window, colours as 0x00BBGGRR.
class Painter {
 public:
  virtual ~Painter() = default;
  virtual void FillRect(const RECT& rect, DWORD color) = 0;
  virtual void FrameRect(const RECT& rect, DWORD color) = 0;
  // Text whose cell's top-left is x, y; clipped to clip when given.
  virtual void Text(int x, int y, const char* text, int count, DWORD color, const RECT* clip) = 0;
  // rgb rows top-down, 0x00RRGGBB, stride pixels a row.
  virtual void Pixels(int x, int y, int width, int height, const std::uint32_t* rgb,
                      int stride) = 0;
};

// What the core asks of the display side.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual void WindowChanged(HWND window, Change change) = 0;
  virtual void WindowDestroyed(HWND window) = 0;
  // Blocks until input arrived (turned into posted messages) or timeoutMs passed (-1: no limit).
  // Returns false when no input can ever come again.
  virtual bool WaitForEvents(int timeoutMs) = 0;
  virtual int TextWidth(HGDIOBJ font, const char* text, int count) = 0;
  virtual int TextHeight(HGDIOBJ font) = 0;
  virtual int SystemMetric(int index) = 0;
  virtual BOOL EndSession(DWORD returnCode) = 0;
  virtual BOOL ShowHelp(HWND window, const char* helpFile, UINT command, DWORD data) = 0;
  // Pixels per dialog unit come from these: the dialog font's average character width and its
  // height.
  virtual void DialogBaseUnits(int& width, int& height) = 0;
  // Paints the window now (UpdateWindow): sends WM_PAINT where the display draws.
  virtual void PaintNow(HWND window) = 0;
  // A surface for a display context of the window; inside its WM_PAINT when painting.
  virtual std::unique_ptr<Painter> PainterFor(HWND window, bool painting) = 0;
  // Runs the file-open browser; the chosen file's DOS path, or false when cancelled.
  virtual bool ChooseFile(HWND owner,
                          const std::vector<std::pair<std::string, std::string>>& filters,
                          int filterIndex, std::string& dosPath) = 0;
  // Whether a top-level window the core holds visible really is on the screen: another client
  // or the window manager may have hidden it behind the program's back.
  virtual bool ShownOnScreen(HWND) { return true; }
};

void SetBackend(Backend* backend);
Backend* CurrentBackend();

// Forgets every window, class, menu, timer, message and key state (tests start from here).
void ResetCore();

WindowRecord* FindWindowRecord(HWND window);
MenuRecord* FindMenuRecord(HMENU menu);
// Every window in creation order.
std::vector<HWND> AllWindows();
// A window's children in creation order.
std::vector<HWND> ChildrenOf(HWND window);

// Input from the display side.
void SetKeyDown(int virtualKey, bool down);
// Posts WM_DROPFILES with the dropped host-side files given in DOS form, at a client point.
// False when the window takes no drops now (it does not accept files, or is disabled, as the
// owner of an open dialog is) or there are no files: nothing is posted.
bool DropFiles(HWND window, const std::vector<std::string>& dosPaths, POINT clientPoint);
// Whether DropFiles would take files on the window now.
bool TakesDrops(HWND window);
void SetNumTasks(UINT tasks);

// Dispatches every queued message and due timer without waiting; used inside modal loops so the
// queue keeps flowing there. A quit message stays queued for the main loop.
void DispatchPending();
// Milliseconds until the next timer is due; -1 when there is none.
int MillisecondsToNextTimer();

HANDLE NewHandle();
// Where the handle counter goes on; tests start dialogs across its wrap with it.
void SetNextHandle(WORD next);
// Display contexts and bitmaps in existence: a handler gives back what it took.
int DcCount();
int BitmapCount();

// ---- what the user does to dialogs and controls (the view and the scripted user) ----
// Text the user made in an edit, stored and announced with EN_CHANGE. Past the edit's limit or,
// without automatic scrolling, past its width, only as much of what was typed or pasted is
// kept as the edit takes, and the answer is false: the user is told the text did not fit.
// The caret stands at `caret` in the user's text (its end when -1); after a cut insertion, after
// what was kept of it.
bool UserEditsText(HWND edit, const std::string& text, int caret = -1);
// The user moved the caret or the selection of an edit (keys, the mouse).
void UserSelectsText(HWND edit, int anchor, int caret);
// A click on a button, the view's and the scripted user's alike: the button takes the focus
// (a push button the default frame with it), then automatic radio buttons and check boxes
// change, then BN_CLICKED.
void UserClicks(HWND button);
// The user picks an entry of a list or combo box; announced when the control notifies.
void UserSelects(HWND list, int index);
// The keyboard focus moved to the control.
void UserFocuses(HWND control);
// The user clicks a list box or drop-down entry: the list takes the focus and the entry.
void UserClicksEntry(HWND list, int index);
// The user opens a drop-down list (it takes the focus) or closes it without choosing.
void UserDropsDown(HWND combo, bool open);

// A key pressed in a dialog or message box, as the dialog manager sees it.
enum class Key {
  Tab,
  Return,
  Escape,
  Space,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  F4,
  F10,
  Letter,  // a letter or digit, in letter
  Other,
};
struct DialogKey {
  Key key = Key::Other;
  char letter = 0;
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};
// What the dialog manager did with a key: used it; left it to the focused edit as its own
// (typing, moving its caret), which the display then hands to the edit; or had no use for it
// (Ctrl+Tab, Alt+Tab, a letter no control carries, a key outside any dialog), so it goes on to
// the caller's default handling.
enum class KeyUse { Handled, ToControl, Ignored };
// The one entry for keys in a dialog or box (window: the dialog or any control of it).
KeyUse UserPressesKey(HWND window, DialogKey key);
// Return and Escape through that entry.
void UserPressesReturn(HWND dialog);
void UserPressesEscape(HWND dialog);
// The close box of a dialog or box: WM_CLOSE, which a dialog answers as Cancel.
void UserClosesDialog(HWND dialog);
// The push button drawn with the default frame: the focused push button, otherwise the default
// button.
HWND FramedButton(HWND dialog);
// True for a dialog window: made from a dialog template, or a message box.
bool IsDialogWindow(HWND window);
// The dialog that holds a control, or the window itself.
HWND DialogOf(HWND window);
// The control a dialog gives the focus to first: its first enabled, visible tab stop.
HWND FirstTabStop(HWND dialog);
// The next (or previous) enabled, visible tab stop after the control in child order, wrapping.
HWND NextTabStop(HWND dialog, HWND from, bool previous);
// The menu of a window's bar while one of its popups is open (one at a time): the title whose
// popup is open, and the item highlighted in that popup and in each submenu opened from it,
// outermost first, by item position (-1 where none is). A submenu is open beside an item of the
// level before it exactly when that level has a successor.
struct OpenMenuState {
  HWND bar = 0;
  int title = -1;
  std::vector<int> items;
};
const OpenMenuState& OpenMenu();
// True for a menu item that opens a popup when chosen: enabled, not a separator, and naming a
// popup that exists.
bool OpensPopup(const MenuItem& item);
// The popup shown at a level of the open menu (0: the title's); 0 when none is.
HMENU OpenMenuPopup(std::size_t level);
// The one entry for keys on a menu bar and its popups, from the keyboard and the scripted user:
// F10 and Alt with a title's letter open a title; while a popup is open, Up, Down, Home and End
// move the highlight, Right and Left open and close submenus and step from title to title,
// Return and an item's letter choose it (WM_COMMAND posted to the bar) or open its submenu,
// Escape closes the innermost popup. Opening sends WM_ENTERMENULOOP, the last close
// WM_EXITMENULOOP; a disabled bar opens nothing.
KeyUse UserPressesMenuKey(HWND bar, DialogKey key);
// The pointer's part: a title clicked or moved onto (a title without popup is chosen at once;
// false when no popup is open afterwards), an item of an open level highlighted (its submenu
// opens beside it; -1 for none), an item released on (chosen, or its submenu opened), and the
// menu closed without a choice.
bool UserOpensMenuTitle(HWND bar, int title);
void UserHighlightsMenuItem(HWND bar, std::size_t level, int item);
void UserChoosesMenuItem(HWND bar, std::size_t level, int item);
void UserClosesMenu(HWND bar);
// Width of text in the dialog font, as the display measures it.
int DialogTextWidth(const std::string& text);

}  // namespace wincore
