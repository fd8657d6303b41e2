#include "platform/view/shaped_input.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cctype>

#include "platform/view/shaped_text.h"

namespace {

bool IsPlain(const char* text, int count) {
  for (int k = 0; k < count; ++k) {
    if (static_cast<unsigned char>(text[k]) >= 0x80) return false;
  }
  return true;
}

}  // namespace

ShapedInput::ShapedInput(int x, int y, int w, int h, const char* label)
    : Fl_Input(x, y, w, h, label) {}

bool ShapedInput::Shaped() const {
  return input_type() == FL_NORMAL_INPUT && !IsPlain(value(), size());
}

int ShapedInput::PlaceUnderPointer() {
  fl_font(textfont(), textsize());
  const int left = x() + Fl::box_dx(box()) - scroll_ + 1;
  return LinePlacesOf(value(), size()).PlaceAt(Fl::event_x() - left);
}

int ShapedInput::handle(int event) {
  if (!Shaped() || !active_r() || Fl::event_button() != FL_LEFT_MOUSE) {
    return Fl_Input::handle(event);
  }
  switch (event) {
    case FL_PUSH: {
      if (window() != nullptr) window()->cursor(FL_CURSOR_INSERT);
      const int at = PlaceUnderPointer();
      if (Fl::event_state(FL_SHIFT)) {
        position(at, mark());
      } else if (Fl::event_clicks() > 1) {
        position(size(), 0);
      } else if (Fl::event_clicks() == 1) {
        // A double click takes the word under the pointer, as far as the blanks round it.
        int from = at, to = at;
        const char* text = value();
        while (from > 0 && !std::isspace(static_cast<unsigned char>(text[from - 1]))) --from;
        while (to < size() && !std::isspace(static_cast<unsigned char>(text[to]))) ++to;
        position(to, from);
      } else {
        position(at, at);
      }
      if (Fl::focus() != this) {
        Fl::focus(this);
        handle(FL_FOCUS);
      }
      return 1;
    }
    case FL_DRAG:
      position(PlaceUnderPointer(), mark());
      return 1;
    case FL_RELEASE:
      copy(0);
      return 1;
    default:
      return Fl_Input::handle(event);
  }
}

void ShapedInput::draw() {
  if (!Shaped()) {
    // FLTK draws only what changed; after a shaped line that is not enough.
    if (drawnShaped_) clear_damage(FL_DAMAGE_ALL);
    drawnShaped_ = false;
    scroll_ = 0;
    return Fl_Input::draw();
  }
  drawnShaped_ = true;
  // Drawn whole each time: a part of a line drawn alone would read in the wrong order.
  const Fl_Boxtype frame = box();
  draw_box(frame, color());
  const int X = x() + Fl::box_dx(frame), Y = y() + Fl::box_dy(frame);
  const int W = w() - Fl::box_dw(frame), H = h() - Fl::box_dh(frame);
  fl_font(textfont(), textsize());
  const textruns::LinePlaces places = LinePlacesOf(value(), size());
  const int width = int(fl_width(value(), size()));
  const bool focused = Fl::focus() == this;

  // Scrolled as FLTK scrolls its fields: room for the caret on either side, no further.
  const int caret = places.CaretX(position());
  const int room = fl_height() / 2;
  if (caret > scroll_ + W - room) {
    scroll_ = std::min(caret + room - W, width + 4 - W);
  } else if (caret < scroll_ + room) {
    scroll_ = caret - room;
  }
  scroll_ = std::max(scroll_, 0);

  const int height = fl_height();
  const int top = Y + (H - height) / 2;
  const int left = X - scroll_ + 1;
  const int baseline = top + height - fl_descent();
  fl_push_clip(X, Y, W, H);
  const Fl_Color ink = active_r() ? textcolor() : fl_inactive(textcolor());
  fl_color(ink);
  fl_draw(value(), size(), left, baseline);
  if ((focused || Fl::pushed() == this) && position() != mark()) {
    // The selection's stretches, with the text in them drawn again in the selected colour.
    for (const textruns::Stretch& s : places.Covered(position(), mark())) {
      fl_color(selection_color());
      fl_rectf(left + s.left, top, s.right - s.left, height);
      fl_push_clip(left + s.left, top, s.right - s.left, height);
      fl_color(fl_contrast(textcolor(), selection_color()));
      fl_draw(value(), size(), left, baseline);
      fl_pop_clip();
    }
  } else if (focused) {
    fl_color(cursor_color());
    if (readonly()) {
      fl_line(left + caret - 3, top + height - 1, left + caret, top + height - 4, left + caret + 3,
              top + height - 1);
    } else {
      fl_rectf(left + caret, top, 2, height);
    }
  }
  fl_pop_clip();
}
