/*
 * Speaks to the window manager through root window properties and client messages, over the
 * connection in fl_display, which must be open first. Window state is set in two ways: PrepareDock
 * writes the property itself, which counts only before mapping, while ChangeState sends a request
 * to the root window, since the window manager owns the state of a mapped window. ReadWindowList
 * serves both the test for a window manager and the client list.
 */
#include "platform/fltk/x11_window_manager.h"

#include <X11/Xatom.h>

#include <FL/x.H>

namespace x11wm {

Atom Intern(const char* name) {
  return XInternAtom(fl_display, name, False);
}

namespace {

// On true the caller owns the list and must XFree it, even with a count of 0, since Xlib allocates
// a byte for an empty property too. A missing property comes back as Success with type None, so
// the type is checked as well as the status.
bool ReadWindowList(const char* property, unsigned long* count, Window** list) {
  Atom type;
  int format;
  unsigned long after;
  unsigned char* data = nullptr;
  int status = XGetWindowProperty(fl_display, RootWindow(fl_display, fl_screen), Intern(property),
                                  0, 4096, False, XA_WINDOW, &type, &format, count, &after, &data);
  if (status != Success || type != XA_WINDOW || format != 32) {
    if (data != nullptr) XFree(data);
    return false;
  }
  *list = reinterpret_cast<Window*>(data);
  return true;
}

}  // namespace

bool WindowManagerPresent() {
  unsigned long count = 0;
  Window* list = nullptr;
  if (!ReadWindowList("_NET_SUPPORTING_WM_CHECK", &count, &list)) return false;
  XFree(list);
  return count > 0;
}

void PrepareDock(Window window, bool above) {
  Atom dock = Intern("_NET_WM_WINDOW_TYPE_DOCK");
  XChangeProperty(fl_display, window, Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&dock), 1);
  Atom states[2] = {Intern("_NET_WM_STATE_ABOVE"), Intern("_NET_WM_STATE_STICKY")};
  // Without above, the pointer skips the first atom, so only the sticky state is written.
  Atom* first = above ? states : states + 1;
  XChangeProperty(fl_display, window, Intern("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(first), above ? 2 : 1);
}

// The twelve values are the widths at left, right, top and bottom, then a start and an end along
// each edge. A bar 1920 wide and 30 high at the bottom from x = 0 sets strut[3] = 30, strut[10] =
// 0 and strut[11] = 1919, as ends are inclusive. They are longs because Xlib expects that for
// format 32.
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
  // The older property holds just the first four values, for window managers that do not read the
  // partial one.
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
  // 0 stands for no second state.
  event.xclient.data.l[2] = second != nullptr ? long(Intern(second)) : 0;
  event.xclient.data.l[3] = 1;  // asked by a normal application
  XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void SetAbove(Window window, bool above) {
  if (WindowManagerPresent()) ChangeState(window, above, "_NET_WM_STATE_ABOVE");
  // Raising also works without a window manager, but then nothing keeps the window on top
  // afterwards.
  if (above) XRaiseWindow(fl_display, window);
  XFlush(fl_display);
}

std::vector<Window> ClientWindows() {
  std::vector<Window> windows;
  unsigned long count = 0;
  Window* list = nullptr;
  // An empty client list is returned as empty; only an unreadable one leads to the window tree.
  if (ReadWindowList("_NET_CLIENT_LIST", &count, &list)) {
    windows.assign(list, list + count);
    XFree(list);
    return windows;
  }
  Window root, parent;
  Window* children = nullptr;
  unsigned int childCount = 0;
  if (!XQueryTree(fl_display, RootWindow(fl_display, fl_screen), &root, &parent, &children,
                  &childCount)) {
    return windows;
  }
  for (unsigned int k = 0; k < childCount; ++k) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(fl_display, children[k], &attributes) &&
        attributes.map_state == IsViewable && !attributes.override_redirect) {
      windows.push_back(children[k]);
    }
  }
  if (children != nullptr) XFree(children);
  return windows;
}

}  // namespace x11wm
