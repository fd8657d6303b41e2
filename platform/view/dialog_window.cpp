#include "platform/view/dialog_window.h"

#include <FL/Fl.H>

#include <algorithm>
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

DialogControls::DialogControls(int w, int h) : Fl_Scroll(0, 0, w, h) {
  box(FL_FLAT_BOX);
  extent_ = new Fl_Box(0, 0, w, h);
  end();
}

void DialogControls::SetExtent(int w, int h) {
  extent_->resize(x() - xposition(), y() - yposition(), w, h);
}

void DialogControls::InSight(int& x, int& y, int& w, int& h) const {
  // As the group shows its scroll bars: one across a side takes room from the other.
  int bar = Fl::scrollbar_size();
  bool wide = extent_->w() > this->w(), tall = extent_->h() > this->h();
  if (tall && !wide) wide = extent_->w() > this->w() - bar;
  if (wide && !tall) tall = extent_->h() > this->h() - bar;
  x = this->x();
  y = this->y();
  w = std::max(0, this->w() - (tall ? bar : 0));
  h = std::max(0, this->h() - (wide ? bar : 0));
}

DialogWindow::DialogWindow(HWND handle, int x, int y, int w, int h)
    : Fl_Window(x, y, w, h), handle_(handle) {
  controls_ = new DialogControls(w, h);
  end();
  callback(CloseBox);
}

void DialogWindow::resize(int x, int y, int w, int h) {
  Fl_Window::resize(x, y, w, h);
  // The controls' group fills the window whatever size the window manager gives it.
  if (controls_->w() != w || controls_->h() != h) controls_->resize(0, 0, w, h);
}

void DialogWindow::Place(int x, int y, int w, int h, int fullWidth, int fullHeight) {
  bool scrolled = w < fullWidth || h < fullHeight;
  if (!scrolled) controls_->scroll_to(0, 0);
  controls_->SetExtent(fullWidth, fullHeight);
  // A scrolled dialog may be made larger by the user, up to its whole size with its scroll bars.
  if (scrolled) {
    int bar = Fl::scrollbar_size();
    size_range(std::min(w, 100), std::min(h, 100), fullWidth + bar, fullHeight + bar);
  }
  resize(x, y, w, h);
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
