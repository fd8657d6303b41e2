#include "platform/desktop/dialog_mapping.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xutil.h>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/desktop/bar_monitor.h"
#include "platform/desktop/x11_window_manager.h"

namespace {

// A dialog mapped under a window manager, and the centre its frame is to have: the centre of
// the place it asked for.
struct AskedPlace {
  Fl_Window* window = nullptr;
  Window xid = None;
  int centreX = 0;
  int centreY = 0;
};
std::vector<AskedPlace> asked;

constexpr double PlacedAfter = 0.3;  // seconds for a window manager to frame and place a dialog

// A title and a thin border, until a frame was measured.
constexpr FrameSize UsualFrame{8, 32};
FrameSize measuredFrame{-1, -1};

bool StillShown(const AskedPlace& place) {
  for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w)) {
    if (w == place.window) return w->shown() && fl_xid(w) == place.xid;
  }
  return false;
}

// A window manager centres a dialog's client on the place asked for (openbox, whose title then
// pushes the whole frame low) or puts it where it likes (herbstluftwm, which leaves a dialog that
// names a place at the monitor's corner): once placed, the frame is moved once, so that its
// centre is where the dialog asked for its own. A frame larger than the monitor (a title taller
// than the one guessed) has its client made smaller by the difference, so that it fits there.
void CentreFrame(const AskedPlace& place) {
  if (!StillShown(place) || x11wm::MapState(place.xid) != IsViewable) return;
  int frameX = 0, frameY = 0;
  unsigned int frameWidth = 0, frameHeight = 0;
  if (!x11wm::FrameGeometry(place.xid, frameX, frameY, frameWidth, frameHeight)) return;
  int width = place.window->w(), height = place.window->h();
  int extraWidth = int(frameWidth) - width, extraHeight = int(frameHeight) - height;
  if (extraWidth >= 0 && extraHeight >= 0) measuredFrame = {extraWidth, extraHeight};
  MonitorBox monitor = BarMonitor();
  int overWidth = std::max(0, int(frameWidth) - monitor.width);
  int overHeight = std::max(0, int(frameHeight) - monitor.height);
  int dx = place.centreX - (frameX + int(frameWidth) / 2);
  int dy = place.centreY - (frameY + int(frameHeight) / 2);
  // A frame that fits on the monitor stays whole on it, whatever a halving rounded.
  if (overWidth == 0) {
    dx = std::clamp(frameX + dx, monitor.x, monitor.x + monitor.width - int(frameWidth)) - frameX;
  }
  if (overHeight == 0) {
    dy = std::clamp(frameY + dy, monitor.y, monitor.y + monitor.height - int(frameHeight)) - frameY;
  }
  bool off = frameX < monitor.x || frameY < monitor.y ||
             frameX + int(frameWidth) > monitor.x + monitor.width ||
             frameY + int(frameHeight) > monitor.y + monitor.height;
  if (std::abs(dx) <= 1 && std::abs(dy) <= 1 && !off) return;
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(fl_display, place.xid, RootWindow(fl_display, fl_screen), 0, 0, &x, &y,
                        &child);
  if (overWidth == 0 && overHeight == 0) {
    XMoveWindow(fl_display, place.xid, x + dx, y + dy);
    return;
  }
  // Smaller by the excess and with its frame on the monitor, centred where there is room.
  int newWidth = std::max(1, width - overWidth), newHeight = std::max(1, height - overHeight);
  int left = overWidth > 0 ? monitor.x : frameX + dx;
  int top = overHeight > 0 ? monitor.y : frameY + dy;
  XMoveResizeWindow(fl_display, place.xid, x + left - frameX, y + top - frameY, newWidth,
                    newHeight);
}

void CentreFrames(void*) {
  std::vector<AskedPlace> places;
  places.swap(asked);
  for (const AskedPlace& place : places) CentreFrame(place);
  XFlush(fl_display);
}

}  // namespace

FrameSize DialogFrameSize() {
  if (!x11wm::WindowManagerPresent()) return {};
  return measuredFrame.width >= 0 ? measuredFrame : UsualFrame;
}

// True when the window's size hints name a place for it: one without leaves it to the window
// manager.
bool AsksForPlace(Window window) {
  XSizeHints hints{};
  long supplied = 0;
  return XGetWMNormalHints(fl_display, window, &hints, &supplied) != 0 &&
         (hints.flags & (USPosition | PPosition)) != 0;
}

bool ShowAsDialog(Fl_Window& window, Window owner) {
  bool managed = x11wm::WindowManagerPresent();
  int centreX = window.x() + window.w() / 2, centreY = window.y() + window.h() / 2;
  // The window manager reads the window type when it takes the window on: the server is held
  // until the type is set, so it sees a dialog from the first and maps it once.
  XGrabServer(fl_display);
  window.show();
  Window xid = fl_xid(&window);
  x11wm::PrepareDialog(xid, owner);
  XUngrabServer(fl_display);
  // The window manager need not focus a window that belongs to a dock; a dialog answers the
  // keyboard at once. Without one the window is viewable as soon as the server mapped it.
  if (managed) {
    x11wm::Activate(xid);
    if (AsksForPlace(xid)) {
      asked.push_back(AskedPlace{&window, xid, centreX, centreY});
      if (!Fl::has_timeout(CentreFrames)) Fl::add_timeout(PlacedAfter, CentreFrames);
    }
  } else {
    XSync(fl_display, False);
    XSetInputFocus(fl_display, xid, RevertToParent, CurrentTime);
  }
  XFlush(fl_display);
  return !managed;
}
