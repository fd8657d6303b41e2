#include "platform/view/display_font.h"

#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <fontconfig/fontconfig.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>
#include <FL/x.H>
#include <cstdlib>
#include <cstring>
#include <deque>

#include "platform/view/font_config_warmup.h"

// The face of FLTK's current font; FLTK declares it only for its own sources.
extern void* fl_xftfont;

namespace {

constexpr int NormalDpi = 96;
constexpr int NormalSize = 14;  // FLTK's own size at 96 DPI
constexpr Fl_Font UsualFont = FL_HELVETICA;
// Faces besides the bar font that texts may ask for; one a script is the usual need.
constexpr int MostFaces = 8;

// A face fontconfig named for characters the bar font lacks, and the characters it has.
struct Face {
  Fl_Font font;
  std::string name;  // FLTK keeps the pointer, not a copy
  FcCharSet* chars;
};

Fl_Fontsize chosenSize = NormalSize;
FcCharSet* barChars = nullptr;  // read when a text first needs them
std::deque<Face> faces;
FcCharSet* sought = nullptr;  // characters fontconfig was asked for already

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

// The characters of the face FLTK opens for the font, as it draws with it; the current font is
// kept.
FcCharSet* CharsOf(Fl_Font font) {
  Fl_Font before = fl_font();
  Fl_Fontsize beforeSize = fl_size();
  fl_font(font, chosenSize);
  auto* opened = static_cast<XftFont*>(fl_xftfont);
  FcCharSet* chars = opened != nullptr ? FcCharSetCopy(opened->charset) : FcCharSetCreate();
  if (beforeSize > 0) fl_font(before, beforeSize);
  return chars;
}

const FcCharSet* BarChars() {
  if (barChars == nullptr) barChars = CharsOf(UsualFont);
  return barChars;
}

// Asks fontconfig for a sans-serif face of the bar font's style that has the characters, as
// FLTK asks for its own, and makes it an FLTK font. Fontconfig adds the locale's languages, so
// that characters several languages share take the forms of the user's.
void AddFaceFor(const FcCharSet* needed) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans"));
  if (pattern == nullptr) return;
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_MEDIUM);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddCharSet(pattern, FC_CHARSET, const_cast<FcCharSet*>(needed));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return;
  FcChar8* family = nullptr;
  // FLTK reads a comma as a list of families.
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      std::strchr(reinterpret_cast<const char*>(family), ',') == nullptr) {
    // The leading blank is FLTK's mark of the regular style.
    std::string name = std::string(" ") + reinterpret_cast<const char*>(family);
    bool known = false;
    for (const Face& face : faces) known = known || face.name == name;
    if (!known) {
      Fl_Font font = Fl_Font(FL_FREE_FONT + int(faces.size()));
      faces.push_back(Face{font, name, nullptr});
      Fl::set_font(font, faces.back().name.c_str());
      faces.back().chars = CharsOf(font);
    }
  }
  FcPatternDestroy(match);
}

// The bar font when it has the characters, else a face that has them all, else the face that
// has the most of them. Fontconfig is asked once for any character.
Fl_Font FaceFor(const FcCharSet* needed) {
  if (FcCharSetIsSubset(needed, BarChars())) return UsualFont;
  for (const Face& face : faces) {
    if (FcCharSetIsSubset(needed, face.chars)) return face.font;
  }
  if (sought == nullptr) sought = FcCharSetCreate();
  if (!FcCharSetIsSubset(needed, sought) && int(faces.size()) < MostFaces) {
    FcCharSetMerge(sought, needed, nullptr);
    AddFaceFor(needed);
  }
  Fl_Font best = UsualFont;
  FcChar32 most = FcCharSetIntersectCount(needed, BarChars());
  for (const Face& face : faces) {
    FcChar32 has = FcCharSetIntersectCount(needed, face.chars);
    if (has > most) best = face.font, most = has;
  }
  return best;
}

}  // namespace

void ChooseDisplayFont() {
  chosenSize = Fl_Fontsize((NormalSize * ReadXftDpi() + NormalDpi / 2) / NormalDpi);
  FL_NORMAL_SIZE = chosenSize;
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

Fl_Font FontFor(const char* text, int count) {
  const Fl_Font usual = BarFont();
  if (text == nullptr) return usual;
  const char* end = text + (count < 0 ? int(std::strlen(text)) : count);
  bool plain = true;
  for (const char* p = text; p < end && plain; ++p) plain = static_cast<unsigned char>(*p) < 0x80;
  if (plain) return usual;
  // Control characters are never drawn; bytes of no UTF-8 sequence are drawn as FLTK reads them.
  auto eachCharacter = [text, end](auto&& take) {
    for (const char* p = text; p < end;) {
      int length = 1;
      unsigned character = fl_utf8decode(p, end, &length);
      p += length > 0 ? length : 1;
      if (character >= 0x20) take(FcChar32(character));
    }
  };
  bool lacking = false;
  eachCharacter([&lacking](FcChar32 c) { lacking = lacking || !FcCharSetHasChar(BarChars(), c); });
  if (!lacking) return usual;
  FcCharSet* needed = FcCharSetCreate();
  eachCharacter([needed](FcChar32 c) { FcCharSetAddChar(needed, c); });
  Fl_Font font = FaceFor(needed);
  FcCharSetDestroy(needed);
  return font;
}

Fl_Font FontFor(const std::string& text) {
  return FontFor(text.c_str(), int(text.size()));
}
