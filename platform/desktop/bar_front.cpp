#include "platform/desktop/bar_front.h"

#include <X11/Xatom.h>

#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/desktop/x11_window_manager.h"

namespace {

Window inFront = None;
bool watching = false;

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
    active = Window(*reinterpret_cast<unsigned long*>(data));
  }
  if (data != nullptr) XFree(data);
  return active;
}

// Another program's window made active: the bar goes back below the other windows.
int OnSystemEvent(void* event, void*) {
  auto* x = static_cast<XEvent*>(event);
  if (inFront == None || x->type != PropertyNotify ||
      x->xproperty.atom != x11wm::Intern("_NET_ACTIVE_WINDOW")) {
    return 0;
  }
  Window active = ActiveWindow();
  if (active != None && !x11wm::IsOwnResource(active)) {
    x11wm::SetAbove(inFront, false);
    inFront = None;
  }
  return 0;
}

void Watch() {
  if (watching) return;
  watching = true;
  Window root = RootWindow(fl_display, fl_screen);
  XWindowAttributes attributes;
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
  inFront = bar;
  // Above the others until another window is made active: the one request every window
  // manager honours for a dock.
  x11wm::SetAbove(bar, true);
}

void ForgetBarInFront(Window bar) {
  if (inFront == bar) inFront = None;
}
