/*
 * Works out one font size from the X display's DPI and gives it out with a fixed face.
 * ChooseDisplayFont needs fl_display open and must run before the size is used, which is 14 until
 * then.
 */
#include "platform/view/display_font.h"

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <cstdlib>

#include "platform/view/font_config_warmup.h"
#include "platform/view/shaped_text.h"

namespace {

constexpr int NormalDpi = 96;
constexpr int NormalSize = 14;  // FLTK's own size at 96 DPI
constexpr Fl_Font UsualFont = FL_HELVETICA;

Fl_Fontsize chosenSize = NormalSize;

int ReadXftDpi() {
  char* resources = XResourceManagerString(fl_display);
  if (resources == nullptr) return NormalDpi;
  XrmInitialize();
  XrmDatabase db = XrmGetStringDatabase(resources);
  int dpi = NormalDpi;
  char* type = nullptr;
  XrmValue value;
  if (XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
    int read = std::atoi(value.addr);
    // Text that is no number reads as 0, which this range turns away as well.
    if (read >= 48 && read <= 480) dpi = read;
  }
  // value.addr points into the database, so the number is read before this.
  XrmDestroyDatabase(db);
  return dpi;
}

}  // namespace

void ChooseDisplayFont() {
  // Half the divisor rounds to nearest: 120 DPI gives (1680 + 48) / 96 = 18.
  chosenSize = Fl_Fontsize((NormalSize * ReadXftDpi() + NormalDpi / 2) / NormalDpi);
  FL_NORMAL_SIZE = chosenSize;
  UseShapedText();
}

void PrepareDisplayForFonts() {
  XftDefaultHasRender(fl_display);
}

// Every font the bar opens is asked for through here first.
Fl_Font BarFont() {
  AwaitFontConfig();
  return UsualFont;
}
Fl_Fontsize BarFontSize() {
  return chosenSize;
}

int MenuLineHeight() {
  fl_font(BarFont(), BarFontSize());
  return fl_height() + 6;
}
