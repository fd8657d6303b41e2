// Drawing of display contexts with fl_draw, and the widget of a window that paints itself.
#pragma once

#include <FL/Fl_Widget.H>

#include <memory>
#include <string>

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
  // Takes the pointer's coming and going, so that its tooltip (its window's text) shows.
  int handle(int event) override;
  // The window's text as its tooltip, none when empty. Changed in place: a tooltip about to
  // show keeps the text FLTK was given and shows it as it is now.
  void ShowTip(const std::string& text);
  HWND Handle() const { return handle_; }
  // The widget whose draw() is running now; null outside every draw().
  static PaintedWidget* Painting();

 private:
  HWND handle_;
  char tip_[256] = {};
};
