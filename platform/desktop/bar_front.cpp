/*
 * Puts a bar above the other windows for a while, or keeps raising it where the window manager
 * holds no layer for it. Both uses share one handler on the root window's events, installed by the
 * first call that needs it under a window manager. BringBarToFront records the bar and asks for
 * the above state; the handler undoes both once another program's window becomes active.
 * KeepBarRaised records its bar separately, and the handler raises that one after a restacking or
 * a change of active window.
 */
#include "platform/desktop/bar_front.h"

#include <X11/Xatom.h>

#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/desktop/x11_window_manager.h"

namespace {

Window inFront = None;
Window keptRaised = None;
bool watching = false;
void (*frontChanged)(void*) = nullptr;
void* frontChangedData = nullptr;

void TellFrontChanged() {
  if (frontChanged != nullptr) frontChanged(frontChangedData);
}

Window ActiveWindow() {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window root = RootWindow(fl_display, fl_screen);
  int status = XGetWindowProperty(fl_display, root, x11wm::Intern("_NET_ACTIVE_WINDOW"), 0, 1,
                                  False, XA_WINDOW, &type, &format, &count, &after, &data);
  Window active = None;
  if (status == Success && type == XA_WINDOW && format == 32 && count == 1 && data != nullptr) {
    // Xlib hands out format 32 items as longs, even where a long has 64 bits, so the value is read
    // as unsigned long.
    active = Window(*reinterpret_cast<unsigned long*>(data));
  }
  if (data != nullptr) XFree(data);
  return active;
}

// Another program's window made active: the bar goes back below the other windows.
// A window of another program raised or mapped over a bar kept on top: the bar is raised again.
void RaiseAgainIfCovered(const XEvent& x) {
  Window root = RootWindow(fl_display, fl_screen);
  bool restacked = (x.type == ConfigureNotify && x.xconfigure.event == root) ||
                   (x.type == MapNotify && x.xmap.event == root);
  // The bar's own raise is reported as a restacking too; asking whether others are above it ends
  // the exchange once the bar is on top.
  if (!restacked || keptRaised == None || x11wm::StateHolds(keptRaised, "_NET_WM_STATE_ABOVE") ||
      x11wm::MapState(keptRaised) != IsViewable || !x11wm::OthersAbove(keptRaised)) {
    return;
  }
  XRaiseWindow(fl_display, keptRaised);
  XFlush(fl_display);
}

int OnSystemEvent(void* event, void*) {
  auto* x = static_cast<XEvent*>(event);
  RaiseAgainIfCovered(*x);
  if ((inFront == None && keptRaised == None) || x->type != PropertyNotify ||
      x->xproperty.atom != x11wm::Intern("_NET_ACTIVE_WINDOW")) {
    return 0;
  }
  Window active = ActiveWindow();
  // With no active window, or one of this program's own such as a dialog, the bar stays in front.
  if (active == None || x11wm::IsOwnResource(active)) return 0;
  if (inFront != None) {
    x11wm::SetAbove(inFront, false);
    // Cleared before the callback runs, so that BarInFront already answers false inside it.
    inFront = None;
    TellFrontChanged();
  }
  if (keptRaised != None && !x11wm::StateHolds(keptRaised, "_NET_WM_STATE_ABOVE") &&
      x11wm::MapState(keptRaised) == IsViewable) {
    XRaiseWindow(fl_display, keptRaised);
    XFlush(fl_display);
  }
  return 0;
}

void Watch() {
  if (watching) return;
  watching = true;
  Window root = RootWindow(fl_display, fl_screen);
  XWindowAttributes attributes;
  // XSelectInput replaces this client's whole mask on the root, so the events selected so far are
  // read first and kept.
  long mask = XGetWindowAttributes(fl_display, root, &attributes) ? attributes.your_event_mask : 0;
  XSelectInput(fl_display, root, mask | PropertyChangeMask);
  Fl::add_system_handler(OnSystemEvent, nullptr);
}

}  // namespace

void BringBarToFront(Window bar) {
  if (!x11wm::WindowManagerPresent()) {
    XRaiseWindow(fl_display, bar);
    XFlush(fl_display);
    return;
  }
  Watch();
  bool already = inFront == bar;
  inFront = bar;
  // Above the others until another window is made active: the one request every window
  // manager honours for a dock.
  x11wm::SetAbove(bar, true);
  if (!already) TellFrontChanged();
}

void ForgetBarInFront(Window bar) {
  if (inFront == bar) inFront = None;
}

bool BarInFront(Window bar) {
  return bar != None && inFront == bar;
}

void WhenFrontChanges(void (*changed)(void* data), void* data) {
  frontChanged = changed;
  frontChangedData = data;
}

void KeepBarRaised(Window bar) {
  keptRaised = bar;
  if (bar == None || !x11wm::WindowManagerPresent()) return;
  Watch();
  // The restacking of the root's windows tells when another one came over the bar.
  Window root = RootWindow(fl_display, fl_screen);
  XWindowAttributes attributes;
  long mask = XGetWindowAttributes(fl_display, root, &attributes) ? attributes.your_event_mask : 0;
  XSelectInput(fl_display, root, mask | SubstructureNotifyMask);
}
