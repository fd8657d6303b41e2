// The shaping of the texts that are not plain ASCII, in a module of its own (kv-text-shaping.so,
// in the package's private library folder): HarfBuzz and FriBiDi, and what they need, are
// loaded with it when the first such text is drawn or measured, so a start whose texts are all
// ASCII loads neither. The view (shaped_text.cpp) opens it; this is what both sides share.
#pragma once

#include <X11/Xft/Xft.h>

#include <string>
#include <vector>

#include "platform/view/text_runs.h"

namespace textshaping {

struct Glyph {
  XftFont* font;
  FT_UInt index;
  int x, y;     // from the text's origin on its baseline
  int cluster;  // the byte of the text its characters start at
  int pen;      // where the pen stood before it, 26.6 pixels
};

struct Shaped {
  std::vector<Glyph> glyphs;
  int width = 0;
  int pen = 0;  // where the pen stands after the last glyph, 26.6 pixels
};

// The view's side: the Xft font, at the text's size, of a face (from 1) fontconfig named for
// what the text's own font lacks; FLTK opens the fonts, so the view does.
class FaceFonts {
 public:
  virtual XftFont* Open(int face, const std::string& family) = 0;

 protected:
  ~FaceFonts() = default;
};

class Shaper {
 public:
  virtual ~Shaper() = default;
  // The glyphs of a line of UTF-8 text in the font own, opened at pixels: ordered for display,
  // cut into runs each in own or in a face that has its characters, each run shaped.
  virtual void Shape(Display* display, const char* text, int count, XftFont* own, int pixels,
                     FaceFonts& fonts, Shaped& shaped) = 0;
  // The characters of a line in stored order with their directions and display places, as
  // textruns::CharactersOf gives them.
  virtual std::vector<textruns::Character> CharactersOf(const char* text, int length) = 0;
};

// The module's one entry. Its name carries the version of the classes above: a module left
// from another build is not taken.
using MakeShaper = Shaper* (*)();
inline constexpr const char* MakeShaperSymbol = "kv_make_text_shaper_1";
inline constexpr const char* ModuleName = "kv-text-shaping.so";

}  // namespace textshaping
