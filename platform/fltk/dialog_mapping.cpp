#include "platform/fltk/dialog_mapping.h"

#include <FL/x.H>

#include "platform/fltk/x11_window_manager.h"

void ShowAsDialog(Fl_Window& window, Window owner) {
  window.show();
  // The window type is read when a window is mapped: withdraw it, mark it, map it again.
  bool managed = x11wm::WindowManagerPresent();
  Window xid = fl_xid(&window);
  if (managed) XWithdrawWindow(fl_display, xid, fl_screen);
  x11wm::PrepareDialog(xid, owner);
  if (managed) XMapWindow(fl_display, xid);
  XFlush(fl_display);
  window.wait_for_expose();
  if (!window.shown()) return;
  // The window manager need not focus a window that belongs to a dock; a dialog answers the
  // keyboard at once.
  if (managed) {
    x11wm::Activate(xid);
  } else {
    XSetInputFocus(fl_display, xid, RevertToParent, CurrentTime);
  }
}
