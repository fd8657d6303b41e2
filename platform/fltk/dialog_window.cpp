#include "platform/fltk/dialog_window.h"

#include <FL/Fl.H>

#include "platform/win/user.h"
#include "platform/window/core.h"

namespace {

// The close box; FLTK also calls this for an unclaimed Escape, which handle() claims first.
void CloseBox(Fl_Widget* widget, void*) {
  wincore::UserClosesDialog(static_cast<DialogWindow*>(widget)->Handle());
}

}  // namespace

DialogWindow::DialogWindow(HWND handle, int x, int y, int w, int h)
    : Fl_Window(x, y, w, h), handle_(handle) {
  end();
  callback(CloseBox);
}

int DialogWindow::handle(int event) {
  if (event == FL_SHORTCUT) {
    int key = Fl::event_key();
    if (key == FL_Enter || key == FL_KP_Enter) {
      wincore::UserPressesReturn(handle_);
      return 1;
    }
    if (key == FL_Escape) {
      wincore::UserPressesEscape(handle_);
      return 1;
    }
  }
  return Fl_Window::handle(event);
}

void DialogWindow::DrawNow() {
  make_current();
  draw();
}

void DialogWindow::draw() {
  Fl_Window::draw();
  // The dialog's procedure may draw over its controls after they are painted.
  SendMessage(handle_, WM_PAINT, 0, 0);
}
