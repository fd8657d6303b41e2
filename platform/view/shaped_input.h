// A one-line field whose text may read right to left or join its letters: FLTK's own field
// draws the part of a line that changed on its own and puts the caret, the selection and a
// click by the width of the text before them, which holds for pure ASCII only. This field keeps
// FLTK's for ASCII; any other text it draws whole through the one text path, and places the
// caret, the selection and a click where the line shows its characters. Typing, the arrows and
// the selection still follow the text's stored order.
#pragma once

#include <FL/Fl_Input.H>

class ShapedInput : public Fl_Input {
 public:
  ShapedInput(int x, int y, int w, int h, const char* label = nullptr);
  int handle(int event) override;
  void draw() override;

 private:
  bool Shaped() const;
  // The place in the text for the pointer's x.
  int PlaceUnderPointer();

  int scroll_ = 0;  // how far the line is moved left to keep the caret in the field
  bool drawnShaped_ = false;
};
