// The FLTK window of a core dialog or message box: its controls as widgets, the close box handed
// to the core, the keyboard focus given to the control the core focused, and a WM_PAINT to the
// dialog after every repaint.
#pragma once

#include <FL/Fl_Window.H>

#include "platform/win/types.h"

class DialogWindow : public Fl_Window {
 public:
  DialogWindow(HWND handle, int x, int y, int w, int h);
  int handle(int event) override;
  void draw() override;
  // Draws the window now, without waiting for its first exposure: on a server without a window
  // manager it is on the screen as soon as the server mapped it.
  void DrawNow();
  HWND Handle() const { return handle_; }

 private:
  HWND handle_;
};
