/*
 * Each measurement first selects the bar font, which stays FLTK's current font after the call.
 */
#include "platform/view/text_measure.h"

#include <FL/fl_draw.H>
#include <cmath>
#include <cstring>

#include "platform/view/display_font.h"

int BarTextWidth(const char* text, int count) {
  if (text == nullptr || count <= 0) return 0;
  fl_font(BarFont(), BarFontSize());
  // Rounded to the nearest pixel: 41.5 gives 42.
  return int(std::lround(fl_width(text, count)));
}

int BarTextHeight() {
  fl_font(BarFont(), BarFontSize());
  return fl_height();
}

int BarTitleWidth(const char* text) {
  return BarTextWidth(text, int(std::strlen(text))) + 16;
}
