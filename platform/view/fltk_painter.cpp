/*
 * Carries out the core's drawing calls with fl_draw, moved from client coordinates to the widget's
 * place in its window. PaintedWidget::draw records itself in painting and sends WM_PAINT to the
 * window's procedure. A painter made outside a draw makes a shown window current itself and
 * flushes when destroyed. FLTK's clip stack is shared, so painters that overlap in time must end
 * in the reverse order of their making.
 */
#include "platform/view/fltk_painter.h"

#include <FL/Fl.H>
#include <FL/Fl_Tooltip.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cstdio>
#include <vector>

#include "platform/view/dialog_window.h"
#include "platform/view/display_font.h"
#include "platform/win/gdi.h"

namespace {

PaintedWidget* painting = nullptr;

void SetColor(DWORD color) {
  fl_color(GetRValue(color), GetGValue(color), GetBValue(color));
}

class FltkPainter : public wincore::Painter {
 public:
  FltkPainter(Fl_Widget* widget, bool insideDraw) : widget_(widget) {
    if (!insideDraw && widget_->window() != nullptr && widget_->window()->shown()) {
      widget_->window()->make_current();
      direct_ = true;
    }
    // Nothing a context draws leaves its window's client area, nor the part of a scrolled
    // dialog in sight.
    if (auto* scroll = dynamic_cast<DialogControls*>(widget_->parent())) {
      int x = 0, y = 0, w = 0, h = 0;
      scroll->InSight(x, y, w, h);
      fl_push_clip(x, y, w, h);
      scrolled_ = true;
    }
    fl_push_clip(widget_->x(), widget_->y(), widget_->w(), widget_->h());
  }
  ~FltkPainter() override {
    // Takes off as many clips as the constructor pushed; one left over would cut off later
    // drawing.
    fl_pop_clip();
    if (scrolled_) fl_pop_clip();
    if (direct_) XFlush(fl_display);
  }

  void FillRect(const RECT& r, DWORD color) override {
    SetColor(color);
    // The right and bottom edges lie outside the rectangle: left 2 and right 10 fill 8 pixels.
    fl_rectf(X(r.left), Y(r.top), r.right - r.left, r.bottom - r.top);
  }
  void FrameRect(const RECT& r, DWORD color) override {
    SetColor(color);
    fl_rect(X(r.left), Y(r.top), r.right - r.left, r.bottom - r.top);
  }
  void Text(int x, int y, const char* text, int count, DWORD color, const RECT* clip) override {
    if (clip != nullptr) {
      fl_push_clip(X(clip->left), Y(clip->top), clip->right - clip->left, clip->bottom - clip->top);
    }
    // The font is set first because fl_height and fl_descent measure the current one. With y 10,
    // height 18 and descent 4 the baseline is at 24.
    fl_font(BarFont(), BarFontSize());
    SetColor(color);
    // The context places the text cell's top; fl_draw its baseline.
    fl_draw(text, count, X(x), Y(y) + fl_height() - fl_descent());
    if (clip != nullptr) fl_pop_clip();
  }
  void Pixels(int x, int y, int width, int height, const std::uint32_t* rgb, int stride) override {
    // Widened to size_t before multiplying, so that a large picture does not overflow int.
    std::vector<unsigned char> bytes(std::size_t(width) * height * 3);
    for (int row = 0; row < height; ++row) {
      for (int col = 0; col < width; ++col) {
        // The stride counts pixels, not bytes. The top byte of a pixel is ignored: 0x00FF8000
        // gives 255, 128, 0.
        std::uint32_t p = rgb[std::size_t(row) * stride + col];
        unsigned char* out = &bytes[(std::size_t(row) * width + col) * 3];
        out[0] = (p >> 16) & 0xFF;
        out[1] = (p >> 8) & 0xFF;
        out[2] = p & 0xFF;
      }
    }
    fl_draw_image(bytes.data(), X(x), Y(y), width, height, 3, width * 3);
  }

 private:
  int X(int x) const { return widget_->x() + x; }
  int Y(int y) const { return widget_->y() + y; }
  Fl_Widget* widget_;
  bool direct_ = false;
  bool scrolled_ = false;
};

}  // namespace

std::unique_ptr<wincore::Painter> MakeFltkPainter(Fl_Widget* widget, bool insideDraw) {
  return std::make_unique<FltkPainter>(widget, insideDraw);
}

PaintedWidget::PaintedWidget(HWND handle, int x, int y, int w, int h)
    : Fl_Widget(x, y, w, h), handle_(handle) {}

void PaintedWidget::draw() {
  // Put back afterwards, so that a draw started within another leaves the outer widget recorded.
  PaintedWidget* outer = painting;
  painting = this;
  SendMessage(handle_, WM_PAINT, 0, 0);
  painting = outer;
}

int PaintedWidget::handle(int event) {
  if (event == FL_ENTER || event == FL_LEAVE) return 1;
  return Fl_Widget::handle(event);
}

void PaintedWidget::ShowTip(const std::string& text) {
  // Read before the buffer is overwritten; the tooltip is started by hand only when there was none
  // before.
  const bool had = tip_[0] != '\0';
  // Longer text is cut to 255 bytes and a final zero.
  std::snprintf(tip_, sizeof tip_, "%s", text.c_str());
  tooltip(tip_[0] != '\0' ? tip_ : nullptr);
  // The pointer may rest on the widget already: FLTK looks for a tooltip only as it comes.
  if (!had && tip_[0] != '\0' && Fl::belowmouse() == this) Fl_Tooltip::enter(this);
}

PaintedWidget* PaintedWidget::Painting() {
  return painting;
}
