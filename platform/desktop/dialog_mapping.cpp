#include "platform/desktop/dialog_mapping.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xutil.h>
#include <cstdlib>
#include <vector>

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

bool StillShown(const AskedPlace& place) {
  for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w)) {
    if (w == place.window) return w->shown() && fl_xid(w) == place.xid;
  }
  return false;
}

// A window manager centres a dialog's client on the place asked for (openbox, whose title then
// pushes the whole frame low) or puts it where it likes (herbstluftwm, which leaves a dialog that
// names a place at the monitor's corner): once placed, the frame is moved once, so that its
// centre is where the dialog asked for its own.
void CentreFrame(const AskedPlace& place) {
  if (!StillShown(place) || x11wm::MapState(place.xid) != IsViewable) return;
  int frameX = 0, frameY = 0;
  unsigned int frameWidth = 0, frameHeight = 0;
  if (!x11wm::FrameGeometry(place.xid, frameX, frameY, frameWidth, frameHeight)) return;
  int dx = place.centreX - (frameX + int(frameWidth) / 2);
  int dy = place.centreY - (frameY + int(frameHeight) / 2);
  if (std::abs(dx) <= 1 && std::abs(dy) <= 1) return;
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(fl_display, place.xid, RootWindow(fl_display, fl_screen), 0, 0, &x, &y,
                        &child);
  XMoveWindow(fl_display, place.xid, x + dx, y + dy);
}

void CentreFrames(void*) {
  std::vector<AskedPlace> places;
  places.swap(asked);
  for (const AskedPlace& place : places) CentreFrame(place);
  XFlush(fl_display);
}

}  // namespace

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
