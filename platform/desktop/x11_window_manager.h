// What FLTK does not expose: the dock window type, screen-edge struts, stay-on-top, virtual
// desktops and the list of other clients (EWMH, through Xlib). Every property another client
// wrote is checked for its type and format, and every window it names may already be gone.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace x11wm {

Atom Intern(const char* name);
// True for a resource (window, pixmap, ...) that this connection created.
bool IsOwnResource(XID resource);
// True when a window manager runs: the root names a check window that exists and names itself,
// or another client redirects the root's children.
bool WindowManagerPresent();
// True when the window manager names a check window that names itself (EWMH).
bool EwmhWindowManager();
// True when the window manager names the hint among those it supports (_NET_SUPPORTED).
bool Supports(const char* hint);
// True when the window manager knows ABOVE but not BELOW (spectrwm): it keeps a dock ABOVE
// itself, and one whose ABOVE goes it makes a tile, so the bar asks it for no layer.
bool AboveWithoutBelow();
// Marks a window not yet mapped as a dock on every desktop, out of task bars and pagers, above
// or below the other windows.
void PrepareDock(Window window, bool above);
// The same asked of the window manager once the dock is mapped: a window manager may drop the
// properties of a window that was withdrawn and mapped again.
void AnnounceDock(Window window, bool above);
// True when the window's _NET_WM_STATE, as the window manager keeps it, holds that state.
bool StateHolds(Window window, const char* state);
// The window manager gives the window no focus when it is clicked; the window takes it itself.
void RefuseFocusOnClick(Window window);
// Reserves the bar's height along the top or the bottom edge of the screen.
void SetStrut(Window window, int x, int width, int height, bool atBottom);
// Asks the window manager to add or remove one or two _NET_WM_STATE states of a mapped window.
void ChangeState(Window window, bool add, const char* first, const char* second = nullptr);
// Keeps the window above others, or lets other windows cover it, while it is mapped; where the
// window manager's own docks would cover it from their layer, it stays in that layer instead.
void SetAbove(Window window, bool above);
// The layer state SetAbove asks for: ABOVE, BELOW, or none (the layer of docks).
const char* DockLayer(Window window, bool above);
// Asks the window manager to give the mapped window the focus and raise it.
void Activate(Window window);
// Marks a window not yet mapped as a dialog of its owner: no minimize or maximize.
void PrepareDialog(Window window, Window owner);
// The application windows of other clients on the display: the window manager's client list
// when it runs and its list holds only live windows, else the mapped top-level windows.
std::vector<Window> ClientWindows();
// The other tasks of the session: the clients' application windows, and a running window
// manager, which counts as one even before any window exists.
std::size_t OtherTasks();
// True when another program's mapped window stands over the window (with its frame).
bool OthersAbove(Window window);
// True once the window manager let a withdrawn window go: it lies on the root again and its
// WM_STATE is gone or says Withdrawn. A window mapped before then may be lost in the frame the
// window manager is taking down.
bool LetGo(Window window);
// The place of the window manager's frame around a window (the window itself when it has none),
// on the root; false when the window is gone.
bool FrameGeometry(Window window, int& x, int& y, unsigned int& width, unsigned int& height);
// The window's map state as the server has it: IsViewable, IsUnviewable (mapped inside an
// unmapped frame) or IsUnmapped; IsUnmapped for a window that is gone.
int MapState(Window window);

}  // namespace x11wm
