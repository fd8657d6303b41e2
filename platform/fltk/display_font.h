// The font of the bar and its boxes, sized from the display's DPI: FLTK 1.3 does not scale.
#pragma once

#include <FL/Enumerations.H>

// Reads Xft.dpi once the display is open; 96 when it is not set.
void ChooseDisplayFont();
Fl_Font BarFont();
Fl_Fontsize BarFontSize();
// Height of the bar's menu line in that font.
int MenuLineHeight();
// A text about to be drawn: when the font lacks some of its characters, FLTK's normal font
// becomes one that has them (and those of the locale's language), for every window.
void CoverText(const char* utf8);
