// Drawing of display contexts with fl_draw, and the widget of a window that paints itself.
#pragma once

#include <FL/Fl_Widget.H>

#include <memory>

#include "platform/window/core.h"

// Draws in the client coordinates of a widget. Outside the widget's draw() it first makes the
// widget's window current, as a context taken with GetDC draws straight onto the screen.
std::unique_ptr<wincore::Painter> MakeFltkPainter(Fl_Widget* widget, bool insideDraw);

// A window whose procedure paints it: draw() sends WM_PAINT, and the procedure draws through
// BeginPaint. It never erases its background itself, so a repaint does not flicker.
class PaintedWidget : public Fl_Widget {
 public:
  PaintedWidget(HWND handle, int x, int y, int w, int h);
  void draw() override;
  HWND Handle() const { return handle_; }
  // The widget whose draw() is running now; null outside every draw().
  static PaintedWidget* Painting();

 private:
  HWND handle_;
};
