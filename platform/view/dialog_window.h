// The FLTK window of a core dialog or message box: its controls as widgets, the close box handed
// to the core, the keyboard focus given to the control the core focused, and a WM_PAINT to the
// dialog after every repaint. A dialog larger than the room its monitor has shows in a smaller
// window whose controls scroll.
#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Window.H>

#include "platform/win/types.h"

// The group a dialog's controls lie in, scrolled when its window is smaller than the dialog.
class DialogControls : public Fl_Scroll {
 public:
  DialogControls(int w, int h);
  // Sets the dialog's whole size, the range the group scrolls over.
  void SetExtent(int w, int h);
  // The part of the group in sight, without its scroll bars, in its window's coordinates.
  void InSight(int& x, int& y, int& w, int& h) const;

 private:
  // The dialog's whole client area, so that the scrolled range reaches its edges.
  Fl_Box* extent_;
};

class DialogWindow : public Fl_Window {
 public:
  DialogWindow(HWND handle, int x, int y, int w, int h);
  int handle(int event) override;
  void draw() override;
  void resize(int x, int y, int w, int h) override;
  // Draws the window now, without waiting for its first exposure: on a server without a window
  // manager it is on the screen as soon as the server mapped it.
  void DrawNow();
  HWND Handle() const { return handle_; }
  // The group the dialog's controls lie in.
  Fl_Group* Controls() { return controls_; }
  // The window at x, y, w x h shows a dialog of fullWidth x fullHeight: scrolled when smaller.
  void Place(int x, int y, int w, int h, int fullWidth, int fullHeight);

 private:
  HWND handle_;
  DialogControls* controls_;
};
