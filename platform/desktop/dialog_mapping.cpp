#include "platform/desktop/dialog_mapping.h"

#include <FL/x.H>

#include "platform/desktop/x11_window_manager.h"

bool ShowAsDialog(Fl_Window& window, Window owner) {
  bool managed = x11wm::WindowManagerPresent();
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
  } else {
    XSync(fl_display, False);
    XSetInputFocus(fl_display, xid, RevertToParent, CurrentTime);
  }
  XFlush(fl_display);
  return !managed;
}
