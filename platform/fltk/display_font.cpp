#include "platform/fltk/display_font.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fltk/font_cover.h"

#include "platform/fltk/font_config_warmup.h"

namespace {

constexpr int NormalDpi = 96;
constexpr int NormalSize = 14;  // FLTK's own size at 96 DPI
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
    if (read >= 48 && read <= 480) dpi = read;
  }
  XrmDestroyDatabase(db);
  return dpi;
}

// Every character drawn so far, sorted; the family that draws them ("" for FLTK's own).
std::vector<unsigned> drawn;
std::string drawingFamily;

// FLTK's sans-serif faces, regular to bold italic, all in the one family.
void UseFamily(const std::string& family) {
  if (family == drawingFamily) return;
  drawingFamily = family;
  if (family.empty()) return;
  // FLTK keeps the names it is given.
  static std::vector<std::string> names;
  const Fl_Font faces[] = {FL_HELVETICA, FL_HELVETICA_BOLD, FL_HELVETICA_ITALIC,
                           FL_HELVETICA_BOLD_ITALIC};
  const char styles[] = {' ', 'B', 'I', 'P'};
  for (int k = 0; k < 4; ++k) {
    names.push_back(std::string(1, styles[k]) + family);
    Fl::set_font(faces[k], names.back().c_str());
  }
  Fl::redraw();
}

}  // namespace

void ChooseDisplayFont() {
  chosenSize = Fl_Fontsize((NormalSize * ReadXftDpi() + NormalDpi / 2) / NormalDpi);
  FL_NORMAL_SIZE = chosenSize;
}

void CoverText(const char* utf8) {
  if (utf8 == nullptr || utf8[0] == '\0') return;
  std::vector<unsigned> fresh;
  for (unsigned code : CharactersOf(utf8)) {
    auto at = std::lower_bound(drawn.begin(), drawn.end(), code);
    if (at != drawn.end() && *at == code) continue;
    drawn.insert(at, code);
    fresh.push_back(code);
  }
  if (fresh.empty()) return;
  AwaitFontConfig();
  // The font is chosen again only for characters it lacks.
  if (!ChosenFontCovers(fresh)) UseFamily(CoveringFamily(drawn, LocaleLanguage()));
}

// Every font the bar opens is asked for through here first. The first one also takes the
// locale's language into account, once fontconfig has read its fonts.
Fl_Font BarFont() {
  AwaitFontConfig();
  static bool languageCovered = false;
  if (!languageCovered) {
    languageCovered = true;
    UseFamily(CoveringFamily(drawn, LocaleLanguage()));
  }
  return FL_HELVETICA;
}
Fl_Fontsize BarFontSize() {
  return chosenSize;
}

int MenuLineHeight() {
  fl_font(BarFont(), BarFontSize());
  return fl_height() + 6;
}
