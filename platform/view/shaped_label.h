// Labels whose '&' underlines a character (buttons, statics, menu entries): FLTK draws the
// underline where the width of the text before the character ends, which holds for
// left-to-right text only. A label in any other text is drawn with the underline under its
// character as the line shows it; pure ASCII labels stay with FLTK's own drawing.
#pragma once

#include <FL/Fl_Widget.H>

// Puts this drawing in place of FLTK's for its usual label type.
void UseShapedLabels();
// A label drawn as FLTK's usual label type draws it, its underline under its character as the
// line shows it.
void DrawMarkedLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align);
// A text whose '&' marks the underlined character, drawn in the box in the current font and
// colour; '@' is no symbol.
void DrawMarkedText(const char* text, int x, int y, int w, int h, Fl_Align align);
