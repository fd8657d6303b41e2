#include "platform/view/dialog_window.h"

#include <FL/Fl.H>

#include <cstdint>

#include "platform/view/core_focus.h"
#include "platform/win/dialogs.h"
#include "platform/win/user.h"
#include "platform/window/core.h"

namespace {

// The close box. Escape never comes here: the dialog manager has every key of a dialog.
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
  switch (event) {
    case FL_FOCUS:
      // The window got the keyboard: the control the core has focused takes it, not FLTK's
      // first one.
      ShowCoreFocus(this);
      return 1;
    case FL_KEYBOARD:
    case FL_SHORTCUT:
      return 1;
    default:
      return Fl_Window::handle(event);
  }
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
