#include "platform/desktop/bar_dock.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <cstring>

#include "platform/desktop/bar_map_watch.h"
#include "platform/desktop/x11_window_manager.h"

namespace bardock {

void SetStrut(Fl_Window& window, const DockPlace& place) {
  if (!window.shown()) return;
  x11wm::SetStrut(fl_xid(&window), place.x, place.width, place.reserved, place.atBottom);
}

void ShowFirst(Fl_Window& window, const DockPlace& place) {
  // A window manager reads the window type and states when it takes the window on: the
  // server is held until they are set, so it sees a dock from the first. Withdrawing and
  // mapping again instead lost the bar when the window manager had not yet taken it.
  XGrabServer(fl_display);
  window.show();
  Window xid = fl_xid(&window);
  x11wm::PrepareDock(xid, place.topmost);
  x11wm::RefuseFocusOnClick(xid);
  SetStrut(window, place);
  XUngrabServer(fl_display);
  if (x11wm::WindowManagerPresent()) x11wm::AnnounceDock(xid, place.topmost);
  XFlush(fl_display);
  WatchBarMapping(xid);
}

// The bar hidden from outside comes back as it first came: a window manager drops the states
// of a window that was withdrawn, and one that is still mapped inside a frame it keeps
// unmapped (a window manager that started or restarted as the bar was mapped) is withdrawn
// first, to be mapped afresh at the next showing.
void ShowAgain(Fl_Window& window, const DockPlace& place) {
  Window xid = fl_xid(&window);
  switch (x11wm::MapState(xid)) {
    case IsViewable:
      XRaiseWindow(fl_display, xid);
      break;
    case IsUnviewable:
      XWithdrawWindow(fl_display, xid, fl_screen);
      break;
    default:
      XGrabServer(fl_display);
      x11wm::PrepareDock(xid, place.topmost);
      SetStrut(window, place);
      XMapRaised(fl_display, xid);
      XUngrabServer(fl_display);
      if (x11wm::WindowManagerPresent()) x11wm::AnnounceDock(xid, place.topmost);
      break;
  }
  XFlush(fl_display);
}

bool AskBackToPlace(Fl_Window& window, const DockPlace& place, int height,
                    PlaceAttempts& attempts) {
  Window bar = fl_xid(&window);
  if (BarMapState(bar) != IsViewable) return false;
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(fl_display, bar, RootWindow(fl_display, fl_screen), 0, 0, &x, &y, &child);
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(fl_display, bar, &attributes)) return false;
  PlaceAttempts wanted{place.x, place.y, place.width, height, 0};
  if (attempts.x != wanted.x || attempts.y != wanted.y || attempts.width != wanted.width ||
      attempts.height != wanted.height) {
    attempts = wanted;
  }
  bool placed = x == place.x && y == place.y && attributes.width == place.width &&
                attributes.height == height;
  // Back in place, the bar is asked back again after the next move; one left elsewhere, once it
  // is moved or resized from where it was left.
  if (placed) {
    attempts.count = 0;
    attempts.stopped = false;
    return false;
  }
  if (attempts.count >= 3) {
    if (!attempts.stopped) {
      attempts.stopped = true;
      attempts.leftX = x;
      attempts.leftY = y;
      attempts.leftWidth = attributes.width;
      attempts.leftHeight = attributes.height;
      return false;
    }
    if (x == attempts.leftX && y == attempts.leftY && attributes.width == attempts.leftWidth &&
        attributes.height == attempts.leftHeight) {
      return false;
    }
    attempts.count = 0;
    attempts.stopped = false;
  }
  ++attempts.count;
  // FLTK took the size another client gave the bar for its fixed size, in the size hints that
  // window managers keep to: its own resize gives them back before the bar is asked back.
  window.resize(place.x, place.y, place.width, height);
  XMoveResizeWindow(fl_display, bar, place.x, place.y, unsigned(place.width), unsigned(height));
  return true;
}

// Only a state that still says the other layer tells: some window managers keep no layer in
// the state at all (jwm). One with ABOVE but no BELOW (spectrwm) is asked for no layer, and
// takes a dock mapped again for a tile.
bool InAskedLayer(Window bar, bool topmost) {
  if (!x11wm::EwmhWindowManager() || BarMapState(bar) != IsViewable) return true;
  if (x11wm::AboveWithoutBelow()) return true;
  const char* layer = x11wm::DockLayer(bar, topmost);
  bool below = layer != nullptr && std::strcmp(layer, "_NET_WM_STATE_BELOW") == 0;
  return !x11wm::StateHolds(bar, below ? "_NET_WM_STATE_ABOVE" : "_NET_WM_STATE_BELOW");
}

void Withdraw(Window bar) {
  XWithdrawWindow(fl_display, bar, fl_screen);
  XFlush(fl_display);
}

}  // namespace bardock
