// The one text path of the view. Every text FLTK draws or measures (labels, menus, lists,
// fields, boxes, the help, the contexts' text) goes through FLTK's graphics driver; the view's
// driver sends pure ASCII on to FLTK's own drawing, as before, and draws every other text in
// runs: ordered for display, each in the current font where it has the characters and in a
// face fontconfig names where it lacks them, shaped by HarfBuzz and drawn as glyphs with Xft.
#pragma once

#include "platform/view/line_places.h"

// Puts the driver in FLTK's place once the display is open, before anything is drawn.
void UseShapedText();

// Where the caret, a selection and each character stand in a line of text as FLTK's current
// font draws it through this path, from the line's left end.
textruns::LinePlaces LinePlacesOf(const char* text, int count);
