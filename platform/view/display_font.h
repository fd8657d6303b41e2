// The font of the bar and its boxes, sized from the display's DPI: FLTK 1.3 does not scale.
// Its face is the one FLTK's sans-serif gives (fontconfig's choice for the locale's language),
// wherever that face has the characters to draw; where it lacks some, fontconfig names a face of
// the same style that has them, once for each such character.
#pragma once

#include <FL/Enumerations.H>

#include <string>

// Reads Xft.dpi once the display is open; 96 when it is not set.
void ChooseDisplayFont();
// Xft's own set-up of the display (the render extension, its formats, the Xft resources), which
// needs no fontconfig; done by the first font otherwise.
void PrepareDisplayForFonts();
Fl_Font BarFont();
Fl_Fontsize BarFontSize();
// Height of the bar's menu line in that font.
int MenuLineHeight();

// The font that draws this UTF-8 text: the bar font where it has every character of it,
// otherwise a face that has them (the bar font again when no face on this machine has them).
// count < 0: up to the terminating NUL.
Fl_Font FontFor(const char* text, int count = -1);
Fl_Font FontFor(const std::string& text);
