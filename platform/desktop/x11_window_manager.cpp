#include "platform/desktop/x11_window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <FL/x.H>

namespace x11wm {

Atom Intern(const char* name) {
  return XInternAtom(fl_display, name, False);
}

// The server gives each connection a base and a mask for the ids it creates; Xlib keeps them in
// the display's private3 and private4 (resource_base and resource_mask of its own header).
bool IsOwnResource(XID resource) {
  auto* display = reinterpret_cast<_XPrivDisplay>(fl_display);
  return display != nullptr && (resource & ~display->private4) == display->private3;
}

namespace {

constexpr unsigned long MostWindows = 4096;
constexpr long AllDesktops = 0xFFFFFFFF;

Window Root() {
  return RootWindow(fl_display, fl_screen);
}

// A window list property: false unless it is there with the type WINDOW and format 32.
bool ReadWindows(Window window, const char* property, std::vector<Window>& windows) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  int status = XGetWindowProperty(fl_display, window, Intern(property), 0, MostWindows, False,
                                  XA_WINDOW, &type, &format, &count, &after, &data);
  bool good = status == Success && type == XA_WINDOW && format == 32 && data != nullptr;
  if (good) {
    // Format 32 arrives as longs, whatever the size of a long.
    auto* ids = reinterpret_cast<unsigned long*>(data);
    windows.assign(ids, ids + count);
  }
  if (data != nullptr) XFree(data);
  return good;
}

bool Exists(Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(fl_display, window, &attributes) != 0;
}

bool HasWmState(Window window) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Atom wmState = Intern("WM_STATE");
  int status = XGetWindowProperty(fl_display, window, wmState, 0, 1, False, wmState, &type, &format,
                                  &count, &after, &data);
  if (data != nullptr) XFree(data);
  return status == Success && type == wmState;
}

// The client window inside a window manager's frame: the window with WM_STATE, a few levels
// down at most.
Window ClientInFrame(Window frame, int depth = 0) {
  if (HasWmState(frame)) return frame;
  Window root, parent, found = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (depth > 3 || !XQueryTree(fl_display, frame, &root, &parent, &children, &count)) return None;
  for (unsigned int k = 0; k < count && found == None; ++k) {
    found = ClientInFrame(children[k], depth + 1);
  }
  if (children != nullptr) XFree(children);
  return found;
}

// Mapped top-level windows of other clients; under a window manager only its frames hold
// clients, and the client inside each is taken.
std::vector<Window> MappedTopLevels(bool framed) {
  std::vector<Window> windows;
  Window root, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(fl_display, Root(), &root, &parent, &children, &count)) return windows;
  for (unsigned int k = 0; k < count; ++k) {
    XWindowAttributes attributes;
    if (IsOwnResource(children[k]) || !XGetWindowAttributes(fl_display, children[k], &attributes) ||
        attributes.map_state != IsViewable || attributes.override_redirect) {
      continue;
    }
    Window client = framed ? ClientInFrame(children[k]) : children[k];
    if (client != None && !IsOwnResource(client)) windows.push_back(client);
  }
  if (children != nullptr) XFree(children);
  return windows;
}

void SetCardinal(Window window, const char* property, long value) {
  XChangeProperty(fl_display, window, Intern(property), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&value), 1);
}

// The window that names the window manager, or None.
Window CheckWindow() {
  std::vector<Window> check, self;
  if (ReadWindows(Root(), "_NET_SUPPORTING_WM_CHECK", check) && check.size() == 1 &&
      check[0] != Root() && ReadWindows(check[0], "_NET_SUPPORTING_WM_CHECK", self) &&
      self.size() == 1 && self[0] == check[0]) {
    return check[0];
  }
  return None;
}

// True for a window the window manager's own connection made: its id has the check window's
// client part (the server gives every connection the same mask).
bool MadeByWindowManager(Window window, Window check) {
  auto* display = reinterpret_cast<_XPrivDisplay>(fl_display);
  XID mask = display->private4;
  return check != None && (window & ~mask) == (check & ~mask);
}

// The window's place on the root.
// The child of the root that holds a window: its window manager's frame, or the window itself.
// False when the server cannot tell (the window is gone).
bool TopFrame(Window window, Window& frame) {
  frame = window;
  for (int depth = 0; depth < 8; ++depth) {
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(fl_display, frame, &root, &parent, &children, &count)) return false;
    if (children != nullptr) XFree(children);
    if (parent == None || parent == root) break;
    frame = parent;
  }
  return true;
}

bool PlaceOnRoot(Window window, XRectangle& place) {
  Window root = None, child = None;
  int x = 0, y = 0;
  unsigned int width = 0, height = 0, border = 0, depth = 0;
  if (!XGetGeometry(fl_display, window, &root, &x, &y, &width, &height, &border, &depth) ||
      !XTranslateCoordinates(fl_display, window, root, 0, 0, &x, &y, &child)) {
    return false;
  }
  place = XRectangle{short(x), short(y), static_cast<unsigned short>(width),
                     static_cast<unsigned short>(height)};
  return true;
}

// A window manager's own docks stand over the window's place: mapped windows of its own that
// are no frames around clients (Window Maker's Clip and Dock at the screen's top corners). They
// lie in the layer of docks, above the normal windows, and cover a dock that lies below them.
bool WindowManagerDocksOver(Window window) {
  Window check = CheckWindow();
  XRectangle place{};
  if (check == None || !PlaceOnRoot(window, place)) return false;
  Window root, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(fl_display, Root(), &root, &parent, &children, &count)) return false;
  bool over = false;
  for (unsigned int k = 0; k < count && !over; ++k) {
    XWindowAttributes a;
    if (!MadeByWindowManager(children[k], check) ||
        !XGetWindowAttributes(fl_display, children[k], &a) || a.map_state != IsViewable ||
        a.c_class != InputOutput || a.width <= 2 || a.height <= 2 ||
        ClientInFrame(children[k]) != None) {
      continue;
    }
    over = a.x < place.x + place.width && place.x < a.x + a.width && a.y < place.y + place.height &&
           place.y < a.y + a.height;
  }
  if (children != nullptr) XFree(children);
  return over;
}

// The layer state a dock asks for: ABOVE on top, BELOW to let other windows cover it, none (the
// window manager's layer of docks) where its own docks would cover it from above.
const char* LayerState(Window window, bool above) {
  if (above) return "_NET_WM_STATE_ABOVE";
  return WindowManagerDocksOver(window) ? nullptr : "_NET_WM_STATE_BELOW";
}

}  // namespace

bool EwmhWindowManager() {
  return CheckWindow() != None;
}

bool AboveWithoutBelow() {
  return EwmhWindowManager() && Supports("_NET_WM_STATE_ABOVE") && !Supports("_NET_WM_STATE_BELOW");
}

bool Supports(const char* hint) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  int status = XGetWindowProperty(fl_display, Root(), Intern("_NET_SUPPORTED"), 0, 4096, False,
                                  XA_ATOM, &type, &format, &count, &after, &data);
  bool found = false;
  if (status == Success && type == XA_ATOM && format == 32 && data != nullptr) {
    Atom wanted = Intern(hint);
    const auto* atoms = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long k = 0; k < count && !found; ++k) found = atoms[k] == wanted;
  }
  if (data != nullptr) XFree(data);
  return found;
}

bool WindowManagerPresent() {
  if (EwmhWindowManager()) return true;
  // One that announces nothing (xmonad without its EWMH part) still redirects the root's
  // children: a window it has not yet mapped cannot take the focus.
  XWindowAttributes root;
  return XGetWindowAttributes(fl_display, Root(), &root) != 0 &&
         (root.all_event_masks & SubstructureRedirectMask) != 0;
}

void PrepareDock(Window window, bool above) {
  Atom dock = Intern("_NET_WM_WINDOW_TYPE_DOCK");
  XChangeProperty(fl_display, window, Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&dock), 1);
  const char* layer = LayerState(window, above);
  Atom states[4] = {Intern("_NET_WM_STATE_STICKY"), Intern("_NET_WM_STATE_SKIP_TASKBAR"),
                    Intern("_NET_WM_STATE_SKIP_PAGER"), layer != nullptr ? Intern(layer) : None};
  XChangeProperty(fl_display, window, Intern("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(states), layer != nullptr ? 4 : 3);
  SetCardinal(window, "_NET_WM_DESKTOP", AllDesktops);
  // Window managers that do not know the dock type (or frame docks anyway) read the Motif
  // hints: no border, no title.
  constexpr long Decorations = 2;
  long hints[5] = {Decorations, 0, 0, 0, 0};
  Atom motif = Intern("_MOTIF_WM_HINTS");
  XChangeProperty(fl_display, window, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
}

void AnnounceDock(Window window, bool above) {
  ChangeState(window, true, "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER");
  ChangeState(window, true, "_NET_WM_STATE_STICKY");
  if (const char* layer = LayerState(window, above)) ChangeState(window, true, layer);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = Intern("_NET_WM_DESKTOP");
  event.xclient.format = 32;
  event.xclient.data.l[0] = AllDesktops;
  event.xclient.data.l[1] = 1;  // asked by a normal application
  XSendEvent(fl_display, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

bool StateHolds(Window window, const char* state) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  int status = XGetWindowProperty(fl_display, window, Intern("_NET_WM_STATE"), 0, 32, False,
                                  XA_ATOM, &type, &format, &count, &after, &data);
  bool holds = false;
  if (status == Success && type == XA_ATOM && format == 32 && data != nullptr) {
    auto* atoms = reinterpret_cast<unsigned long*>(data);
    Atom wanted = Intern(state);
    for (unsigned long k = 0; k < count && !holds; ++k) holds = Atom(atoms[k]) == wanted;
  }
  if (data != nullptr) XFree(data);
  return holds;
}

void RefuseFocusOnClick(Window window) {
  XWMHints* hints = XGetWMHints(fl_display, window);
  XWMHints fresh{};
  XWMHints* use = hints != nullptr ? hints : &fresh;
  use->flags |= InputHint;
  use->input = False;
  XSetWMHints(fl_display, window, use);
  if (hints != nullptr) XFree(hints);
}

void SetStrut(Window window, int x, int width, int height, bool atBottom) {
  long strut[12] = {};
  if (atBottom) {
    strut[3] = height;
    strut[10] = x;
    strut[11] = x + width - 1;
  } else {
    strut[2] = height;
    strut[8] = x;
    strut[9] = x + width - 1;
  }
  XChangeProperty(fl_display, window, Intern("_NET_WM_STRUT_PARTIAL"), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(strut), 12);
  XChangeProperty(fl_display, window, Intern("_NET_WM_STRUT"), XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(strut), 4);
}

void ChangeState(Window window, bool add, const char* first, const char* second) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = Intern("_NET_WM_STATE");
  event.xclient.format = 32;
  event.xclient.data.l[0] = add ? 1 : 0;
  event.xclient.data.l[1] = long(Intern(first));
  event.xclient.data.l[2] = second != nullptr ? long(Intern(second)) : 0;
  event.xclient.data.l[3] = 1;  // asked by a normal application
  XSendEvent(fl_display, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void Activate(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = Intern("_NET_ACTIVE_WINDOW");
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // asked by a normal application
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(fl_display, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(fl_display);
}

// A dock stays above other windows whatever its ABOVE state says; BELOW is what lets windows
// cover it when the user turned Stay On Top off. A window manager with ABOVE but no BELOW keeps
// no layer for a dock to change: spectrwm takes a mapped dock whose ABOVE goes for a tile.
void SetAbove(Window window, bool above) {
  const char* layer = LayerState(window, above);
  if (WindowManagerPresent() && !AboveWithoutBelow()) {
    ChangeState(window, false, above ? "_NET_WM_STATE_BELOW" : "_NET_WM_STATE_ABOVE");
    if (layer == nullptr) ChangeState(window, false, "_NET_WM_STATE_BELOW");
    if (layer != nullptr) ChangeState(window, true, layer);
  }
  if (above || layer == nullptr) XRaiseWindow(fl_display, window);
  XFlush(fl_display);
}

const char* DockLayer(Window window, bool above) {
  return LayerState(window, above);
}

void PrepareDialog(Window window, Window owner) {
  Atom dialog = Intern("_NET_WM_WINDOW_TYPE_DIALOG");
  XChangeProperty(fl_display, window, Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&dialog), 1);
  // Many window managers put a transient window in its owner's layer, and the bar lies below
  // the other windows while Stay On Top is off: every dialog asks to stand above the normal
  // windows itself.
  if (owner != None) XSetTransientForHint(fl_display, window, owner);
  Atom states[2] = {Intern("_NET_WM_STATE_MODAL"), Intern("_NET_WM_STATE_ABOVE")};
  XChangeProperty(fl_display, window, Intern("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(states), 2);
  // The Motif hints are what most window managers read for the buttons of a frame: border,
  // title and menu, no minimize and no maximize.
  constexpr long Functions = 1, Decorations = 2;
  constexpr long MoveFunction = 4, CloseFunction = 32;
  constexpr long BorderDecoration = 2, TitleDecoration = 8, MenuDecoration = 16;
  long hints[5] = {Functions | Decorations, MoveFunction | CloseFunction,
                   BorderDecoration | TitleDecoration | MenuDecoration, 0, 0};
  Atom motif = Intern("_MOTIF_WM_HINTS");
  XChangeProperty(fl_display, window, motif, motif, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), 5);
}

std::vector<Window> ClientWindows() {
  bool managed = WindowManagerPresent();
  std::vector<Window> listed;
  if (managed && ReadWindows(Root(), "_NET_CLIENT_LIST", listed)) {
    std::vector<Window> clients;
    bool stale = false;
    // The bar's own windows do not count, and are not looked at: one it has just destroyed may
    // still be listed, and asking after it would be an error on its own window.
    for (Window window : listed) {
      if (IsOwnResource(window)) continue;
      if (!Exists(window)) {
        stale = true;
        break;
      }
      clients.push_back(window);
    }
    if (!stale) return clients;
  }
  return MappedTopLevels(managed);
}

std::size_t OtherTasks() {
  return ClientWindows().size() + (WindowManagerPresent() ? 1 : 0);
}

bool LetGo(Window window) {
  Window root = None, parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(fl_display, window, &root, &parent, &children, &count)) return true;
  if (children != nullptr) XFree(children);
  if (parent != root) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  Atom wmState = Intern("WM_STATE");
  int status = XGetWindowProperty(fl_display, window, wmState, 0, 1, False, wmState, &type, &format,
                                  &items, &after, &data);
  bool withdrawn = status != Success || type != wmState || format != 32 || items < 1 ||
                   data == nullptr || *reinterpret_cast<unsigned long*>(data) == WithdrawnState;
  if (data != nullptr) XFree(data);
  return withdrawn;
}

bool OthersAbove(Window window) {
  Window frame = None;
  if (!TopFrame(window, frame)) return false;
  XRectangle place{};
  Window root, parent;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!PlaceOnRoot(frame, place) ||
      !XQueryTree(fl_display, Root(), &root, &parent, &children, &count)) {
    return false;
  }
  bool above = false, over = false;
  // Bottom to top: the windows after the frame lie above it.
  for (unsigned int k = 0; k < count && !over; ++k) {
    if (children[k] == frame) {
      above = true;
      continue;
    }
    XWindowAttributes a;
    if (!above || !XGetWindowAttributes(fl_display, children[k], &a) || a.map_state != IsViewable ||
        a.c_class != InputOutput) {
      continue;
    }
    // A frame may be override-redirect itself (blackbox's); a menu or a tip holds no client.
    Window client = ClientInFrame(children[k]);
    if (client == None || IsOwnResource(client)) continue;
    over = a.x < place.x + place.width && place.x < a.x + a.width && a.y < place.y + place.height &&
           place.y < a.y + a.height;
  }
  if (children != nullptr) XFree(children);
  return over;
}

bool FrameGeometry(Window window, int& x, int& y, unsigned int& width, unsigned int& height) {
  Window frame = None;
  if (!TopFrame(window, frame)) return false;
  Window root = None;
  unsigned int border = 0, depth = 0;
  if (!XGetGeometry(fl_display, frame, &root, &x, &y, &width, &height, &border, &depth)) {
    return false;
  }
  width += 2 * border;
  height += 2 * border;
  return true;
}

int MapState(Window window) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(fl_display, window, &attributes) == 0) return IsUnmapped;
  return attributes.map_state;
}

}  // namespace x11wm
