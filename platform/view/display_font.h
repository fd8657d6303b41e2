// The font of the bar and its boxes, sized from the display's DPI: FLTK 1.3 does not scale.
// Its face is the one FLTK's sans-serif gives (fontconfig's choice for the locale's language);
// what it lacks the text path draws in other faces (shaped_text.h).
#pragma once

#include <FL/Enumerations.H>

// Reads Xft.dpi once the display is open (96 when it is not set), and sets up the text path.
void ChooseDisplayFont();
// Xft's own set-up of the display (the render extension, its formats, the Xft resources), which
// needs no fontconfig; done by the first font otherwise.
void PrepareDisplayForFonts();
Fl_Font BarFont();
Fl_Fontsize BarFontSize();
// Height of the bar's menu line in that font.
int MenuLineHeight();
