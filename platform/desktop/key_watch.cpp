#include "platform/desktop/key_watch.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/keysym.h>

#include <FL/Fl.H>
#include <FL/x.H>
#include <set>

#include "platform/desktop/x_extensions.h"
#include "platform/win/user.h"
#include "platform/window/core.h"

namespace keywatch {

namespace {

int inputOpcode = -1;
bool watching = false;
// The Shift and Ctrl keys down now, by key code: a virtual key is down while either of its two
// keys is.
std::set<int> shiftsDown, controlsDown;

void Take(int keycode, bool down) {
  KeySym symbol = XkbKeycodeToKeysym(fl_display, KeyCode(keycode), 0, 0);
  std::set<int>* keys = nullptr;
  int virtualKey = 0;
  if (symbol == XK_Shift_L || symbol == XK_Shift_R) {
    keys = &shiftsDown;
    virtualKey = VK_SHIFT;
  } else if (symbol == XK_Control_L || symbol == XK_Control_R) {
    keys = &controlsDown;
    virtualKey = VK_CONTROL;
  } else {
    return;
  }
  if (down) {
    keys->insert(keycode);
  } else {
    keys->erase(keycode);
  }
  wincore::SetKeyDown(virtualKey, !keys->empty());
}

int OnSystemEvent(void* event, void*) {
  XEvent* xevent = static_cast<XEvent*>(event);
  if (xevent->type != GenericEvent || xevent->xcookie.extension != inputOpcode) return 0;
  XGenericEventCookie* cookie = &xevent->xcookie;
  if (!XGetEventData(fl_display, cookie)) return 0;
  if (cookie->evtype == XI_RawKeyPress || cookie->evtype == XI_RawKeyRelease) {
    auto* raw = static_cast<XIRawEvent*>(cookie->data);
    Take(raw->detail, cookie->evtype == XI_RawKeyPress);
  }
  XFreeEventData(fl_display, cookie);
  return 1;
}

// Keys already held when the watch begins.
void TakeKeysHeldNow() {
  char keys[32];
  XQueryKeymap(fl_display, keys);
  for (int code = 8; code < 256; ++code) {
    if (keys[code / 8] & (1 << (code % 8))) Take(code, true);
  }
}

}  // namespace

void Install() {
  int event = 0, error = 0;
  if (!XQueryExtension(fl_display, "XInputExtension", &inputOpcode, &event, &error)) return;
  // Raw events reach a client during another's grab from version 2.1 on.
  int major = 2, minor = 2;
  const XExtensionCalls* calls = XExtensions();
  if (calls == nullptr || calls->queryInputVersion(fl_display, &major, &minor) != Success ||
      (major == 2 && minor < 1)) {
    return;
  }
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_RawKeyPress);
  XISetMask(bits, XI_RawKeyRelease);
  XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
  if (calls->selectInputEvents(fl_display, DefaultRootWindow(fl_display), &mask, 1) != Success)
    return;
  Fl::add_system_handler(OnSystemEvent, nullptr);
  watching = true;
  TakeKeysHeldNow();
}

bool Active() {
  return watching;
}

}  // namespace keywatch
