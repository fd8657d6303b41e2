/*
 * Finds the rectangle of the bar's monitor and remembers it until the server reports a change.
 * BarMonitor tries RandR's monitor list, then the CRTCs, then the whole root window, and cuts the
 * result to the screen. The remembered box is dropped only by the handler that WatchMonitors
 * installs, which also restarts a short timer at each event; when the timer runs out, the callback
 * is called.
 */
#include "platform/desktop/bar_monitor.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <FL/Fl.H>
#include <FL/x.H>

namespace {

bool known = false;
MonitorBox cached;
int eventBase = -1;
void (*onChange)() = nullptr;
// Events of one change arrive together; the change is told once they have settled.
constexpr double SettleSeconds = 0.2;

Window Root() {
  return RootWindow(fl_display, fl_screen);
}

bool HasRandr(int major, int minor) {
  int event = 0, error = 0, haveMajor = 0, haveMinor = 0;
  if (!XRRQueryExtension(fl_display, &event, &error)) return false;
  if (!XRRQueryVersion(fl_display, &haveMajor, &haveMinor)) return false;
  // The major number decides first: asked for 1.5, a server with 1.4 fails and one with 2.0
  // passes.
  return haveMajor > major || (haveMajor == major && haveMinor >= minor);
}

// RandR 1.5 lists monitors, the primary marked.
bool FromMonitorList(MonitorBox& box) {
  if (!HasRandr(1, 5)) return false;
  int count = 0;
  XRRMonitorInfo* monitors = XRRGetMonitors(fl_display, Root(), True, &count);
  if (monitors == nullptr) return false;
  int chosen = -1;
  for (int k = 0; k < count && chosen < 0; ++k) {
    if (monitors[k].primary) chosen = k;
  }
  // No monitor is marked primary: the first in the list stands in.
  if (chosen < 0 && count > 0) chosen = 0;
  if (chosen >= 0)
    box = {monitors[chosen].x, monitors[chosen].y, monitors[chosen].width, monitors[chosen].height};
  XRRFreeMonitors(monitors);
  return chosen >= 0 && box.width > 0 && box.height > 0;
}

// RandR 1.2 and 1.3: the primary output's CRTC, else the first CRTC that shows a mode.
bool FromCrtcs(MonitorBox& box) {
  if (!HasRandr(1, 2)) return false;
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(fl_display, Root());
  if (resources == nullptr) return false;
  RRCrtc chosen = None;
  if (RROutput primary = XRRGetOutputPrimary(fl_display, Root()); primary != None) {
    if (XRROutputInfo* output = XRRGetOutputInfo(fl_display, resources, primary)) {
      chosen = output->crtc;
      XRRFreeOutputInfo(output);
    }
  }
  bool found = false;
  // Round -1 tries the primary output's CRTC before the list is walked from 0. If there is no
  // primary, or its CRTC is None or shows no mode, the loop simply goes on to the others.
  for (int k = -1; k < resources->ncrtc && !found; ++k) {
    RRCrtc crtc = k < 0 ? chosen : resources->crtcs[k];
    if (crtc == None) continue;
    if (XRRCrtcInfo* info = XRRGetCrtcInfo(fl_display, resources, crtc)) {
      if (info->mode != None && info->width > 0 && info->height > 0) {
        box = {info->x, info->y, int(info->width), int(info->height)};
        found = true;
      }
      XRRFreeCrtcInfo(info);
    }
  }
  XRRFreeScreenResources(resources);
  return found;
}

void Settled(void*) {
  if (onChange != nullptr) onChange();
}

int OnSystemEvent(void* event, void*) {
  auto* x = static_cast<XEvent*>(event);
  if (eventBase < 0) return 0;
  if (x->type == eventBase + RRScreenChangeNotify) {
    // Xlib's idea of the screen's size follows only when told.
    XRRUpdateConfiguration(x);
  } else if (x->type != eventBase + RRNotify) {
    return 0;
  }
  known = false;
  // Each event starts the wait anew: events at 0 and 0.1 seconds give one call at about 0.3. The
  // box is forgotten at once, so a BarMonitor call in between asks the server again.
  Fl::remove_timeout(Settled);
  Fl::add_timeout(SettleSeconds, Settled);
  // FLTK reads the screen change too.
  return 0;
}

}  // namespace

MonitorBox BarMonitor() {
  if (known) return cached;
  MonitorBox box;
  if (!FromMonitorList(box) && !FromCrtcs(box)) box = {0, 0, RootWidth(), RootHeight()};
  // A monitor that reaches beyond the screen (in the middle of a change) is cut to it.
  if (box.x + box.width > RootWidth()) box.width = RootWidth() - box.x;
  // A monitor at y 600 with height 1080 on a root 1200 high keeps 1200 - 600 = 600.
  if (box.y + box.height > RootHeight()) box.height = RootHeight() - box.y;
  // A monitor that starts at or past the screen's edge has nothing left after the cut, so the
  // whole screen is used.
  if (box.width <= 0 || box.height <= 0) box = {0, 0, RootWidth(), RootHeight()};
  cached = box;
  known = true;
  return box;
}

int RootWidth() {
  XWindowAttributes attributes;
  // The size comes from the server by a round trip; Xlib's own copy serves only when that request
  // fails.
  if (XGetWindowAttributes(fl_display, Root(), &attributes)) return attributes.width;
  return DisplayWidth(fl_display, fl_screen);
}

int RootHeight() {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(fl_display, Root(), &attributes)) return attributes.height;
  return DisplayHeight(fl_display, fl_screen);
}

void WatchMonitors(void (*changed)()) {
  onChange = changed;
  int error = 0;
  if (!XRRQueryExtension(fl_display, &eventBase, &error)) {
    eventBase = -1;
    return;
  }
  int mask = RRScreenChangeNotifyMask;
  if (HasRandr(1, 2)) mask |= RRCrtcChangeNotifyMask | RROutputChangeNotifyMask;
  XRRSelectInput(fl_display, Root(), mask);
  Fl::add_system_handler(OnSystemEvent, nullptr);
}
