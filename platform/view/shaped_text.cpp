#include "platform/view/shaped_text.h"

#include <X11/Xft/Xft.h>
#include <hb.h>

#include <FL/Fl.H>
#include <FL/Fl_Device.H>
#include <FL/fl_draw.H>
#include <FL/fl_utf8.h>
#include <FL/x.H>
#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/view/fallback_faces.h"
#include "platform/view/shaped_label.h"
#include "platform/view/text_runs.h"

// The face of FLTK's current font; FLTK declares it only for its own sources.
extern void* fl_xftfont;

namespace {

// Shaped texts kept for drawing them again (menus and lists redraw the same texts); dropped
// all together when there are this many.
constexpr std::size_t MostKept = 2048;

struct Glyph {
  XftFont* font;
  FT_UInt index;
  int x, y;           // from the text's origin on its baseline
  int cluster;        // the byte of the text its characters start at
  hb_position_t pen;  // where the pen stood before it, 26.6 pixels
};

struct Shaped {
  std::vector<Glyph> glyphs;
  int width = 0;
  hb_position_t pen = 0;  // where the pen stands after the last glyph, 26.6 pixels
};

// Letters stand as far apart as FLTK's own text puts them, whatever their script.
const hb_feature_t NoKerning{HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START,
                             HB_FEATURE_GLOBAL_END};

bool IsPlain(const char* text, int count) {
  for (int k = 0; k < count; ++k) {
    if (static_cast<unsigned char>(text[k]) >= 0x80) return false;
  }
  return true;
}

// HarfBuzz's view of the file an Xft font was opened from, at the size in pixels FLTK opened it
// at (a bitmap face's own size is that of its pictures, which Xft scales).
hb_font_t* HarfBuzzFontOf(XftFont* font, int pixels) {
  static std::unordered_map<XftFont*, hb_font_t*> fonts;
  static std::unordered_map<std::string, hb_face_t*> faces;
  auto found = fonts.find(font);
  if (found != fonts.end()) return found->second;
  FcChar8* file = nullptr;
  int index = 0;
  hb_font_t* shaping = nullptr;
  if (FcPatternGetString(font->pattern, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(font->pattern, FC_INDEX, 0, &index);
    std::string key =
        std::string(reinterpret_cast<const char*>(file)) + "#" + std::to_string(index);
    hb_face_t*& face = faces[key];
    if (face == nullptr) {
      hb_blob_t* blob = hb_blob_create_from_file(reinterpret_cast<const char*>(file));
      face = hb_face_create(blob, unsigned(index));
      hb_blob_destroy(blob);
    }
    shaping = hb_font_create(face);
    int scale = pixels * 64;
    hb_font_set_scale(shaping, scale, scale);
  }
  fonts[font] = shaping;
  return shaping;
}

class ShapingDriver : public Fl_Xlib_Graphics_Driver {
 public:
  void draw(const char* text, int count, int x, int y) override {
    if (count <= 0 || IsPlain(text, count)) return Fl_Xlib_Graphics_Driver::draw(text, count, x, y);
    const Shaped& shaped = Shape(text, count);
    if (shaped.glyphs.empty()) return;
    Region clip = fl_clip_region();
    if (clip != nullptr && XEmptyRegion(clip)) return;
    if (draw_ == nullptr) {
      draw_ = XftDrawCreate(fl_display, drawable_ = fl_window, fl_visual->visual, fl_colormap);
    } else if (drawable_ != fl_window) {
      XftDrawChange(draw_, drawable_ = fl_window);
    }
    XftDrawSetClip(draw_, clip);
    uchar r, g, b;
    Fl::get_color(Fl_Graphics_Driver::color(), r, g, b);
    XftColor colour;
    colour.pixel = fl_xpixel(Fl_Graphics_Driver::color());
    colour.color.red = XftChar16(r * 0x101);
    colour.color.green = XftChar16(g * 0x101);
    colour.color.blue = XftChar16(b * 0x101);
    colour.color.alpha = 0xFFFF;
    specs_.resize(shaped.glyphs.size());
    for (std::size_t k = 0; k < shaped.glyphs.size(); ++k) {
      const Glyph& glyph = shaped.glyphs[k];
      specs_[k] = XftGlyphFontSpec{glyph.font, glyph.index, short(x + glyph.x), short(y + glyph.y)};
    }
    XftDrawGlyphFontSpec(draw_, &colour, specs_.data(), int(specs_.size()));
  }
  double width(const char* text, int count) override {
    if (count <= 0 || IsPlain(text, count)) return Fl_Xlib_Graphics_Driver::width(text, count);
    return Shape(text, count).width;
  }
  double width(unsigned int character) override {
    if (character < 0x80) return Fl_Xlib_Graphics_Driver::width(character);
    char spelt[4];
    int length = fl_utf8encode(character, spelt);
    return width(spelt, length);
  }

 private:
  // The FLTK font that opens a face fontconfig named; made once for each.
  Fl_Font FltkFontOf(int face) {
    while (int(fltkFonts_.size()) < face) {
      int next = int(fltkFonts_.size()) + 1;
      // The leading blank is FLTK's mark of the regular style; FLTK keeps the name's pointer.
      names_.push_back(" " + faces_.Family(next));
      Fl_Font font = Fl_Font(FL_FREE_FONT + next - 1);
      Fl::set_font(font, names_.back().c_str());
      fltkFonts_.push_back(font);
    }
    return fltkFonts_[face - 1];
  }

  XftFont* XftFontOf(int face, Fl_Font own, Fl_Fontsize size) {
    if (face == 0) return static_cast<XftFont*>(fl_xftfont);
    Fl_Xlib_Graphics_Driver::font(FltkFontOf(face), size);
    auto* opened = static_cast<XftFont*>(fl_xftfont);
    Fl_Xlib_Graphics_Driver::font(own, size);
    return opened;
  }

  const Shaped& Shape(const char* text, int count) {
    const Fl_Font own = Fl_Graphics_Driver::font();
    const Fl_Fontsize size = Fl_Graphics_Driver::size();
    if (fl_xftfont == nullptr) Fl_Xlib_Graphics_Driver::font(own, size);
    std::string key = std::to_string(own) + "/" + std::to_string(size) + "/";
    key.append(text, std::size_t(count));
    auto found = kept_.find(key);
    if (found != kept_.end()) return found->second;
    if (kept_.size() >= MostKept) kept_.clear();
    Shaped& shaped = kept_[key];

    auto* ownFont = static_cast<XftFont*>(fl_xftfont);
    if (ownFont == nullptr) return shaped;
    const FcCharSet* ownCharacters = ownFont->charset;
    textruns::FaceChoice choice{
        [&](char32_t c, bool colour) { return faces_.FaceFor(ownCharacters, c, colour); },
        [&](int face, char32_t c) { return faces_.Has(ownCharacters, face, c); }};
    if (buffer_ == nullptr) buffer_ = hb_buffer_create();
    hb_position_t pen = 0;  // 26.6 pixels
    for (const textruns::Run& run : textruns::SplitIntoRuns(text, count, choice)) {
      XftFont* font = XftFontOf(run.face, own, size);
      if (font == nullptr) continue;
      if (!run.rightToLeft && IsPlain(text + run.start, run.length)) {
        // ASCII needs no shaping: its glyphs stand as FLTK's own drawing of ASCII puts them.
        for (int k = run.start; k < run.start + run.length; ++k) {
          const FT_UInt index = XftCharIndex(fl_display, font, FcChar32(text[k]));
          XGlyphInfo drawn;
          XftGlyphExtents(fl_display, font, &index, 1, &drawn);
          shaped.glyphs.push_back(Glyph{font, index, int(std::lround(pen / 64.0)), 0, k, pen});
          pen += drawn.xOff * 64;
        }
        continue;
      }
      hb_font_t* shaping = HarfBuzzFontOf(font, size);
      if (shaping == nullptr) continue;
      hb_buffer_clear_contents(buffer_);
      // The whole text is the context: letters join across a change of face.
      hb_buffer_add_utf8(buffer_, text, count, unsigned(run.start), run.length);
      hb_buffer_set_direction(buffer_, run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
      hb_buffer_set_script(buffer_, hb_script_t(run.script));
      hb_buffer_guess_segment_properties(buffer_);
      hb_shape(shaping, buffer_, &NoKerning, 1);
      unsigned glyphs = 0;
      hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &glyphs);
      hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer_, &glyphs);
      for (unsigned k = 0; k < glyphs; ++k) {
        const FT_UInt index = FT_UInt(infos[k].codepoint);
        shaped.glyphs.push_back(
            Glyph{font, index, int(std::lround((pen + places[k].x_offset) / 64.0)),
                  int(std::lround(-places[k].y_offset / 64.0)), int(infos[k].cluster), pen});
        // Each glyph advances as Xft draws it alone (hinted, as FLTK's own text), moved only as
        // far as shaping moves it from its own advance (a mark advances not at all).
        XGlyphInfo drawn;
        XftGlyphExtents(fl_display, font, &index, 1, &drawn);
        pen += places[k].x_advance - hb_font_get_glyph_h_advance(shaping, index) + drawn.xOff * 64;
      }
    }
    shaped.width = int(std::lround(pen / 64.0));
    shaped.pen = pen;
    return shaped;
  }

 public:
  // The glyphs of a text as Shape placed them, for the caret and the selection.
  std::vector<textruns::PlacedGlyph> Placed(const char* text, int count) {
    const Shaped& shaped = Shape(text, count);
    std::vector<textruns::PlacedGlyph> placed(shaped.glyphs.size());
    for (std::size_t k = 0; k < shaped.glyphs.size(); ++k) {
      const hb_position_t next =
          k + 1 < shaped.glyphs.size() ? shaped.glyphs[k + 1].pen : shaped.pen;
      const int left = int(std::lround(shaped.glyphs[k].pen / 64.0));
      placed[k] = textruns::PlacedGlyph{shaped.glyphs[k].cluster, left,
                                        int(std::lround(next / 64.0)) - left};
    }
    return placed;
  }

 private:
  FallbackFaces faces_;
  std::vector<Fl_Font> fltkFonts_;
  std::deque<std::string> names_;  // FLTK keeps pointers into these
  std::unordered_map<std::string, Shaped> kept_;
  hb_buffer_t* buffer_ = nullptr;
  XftDraw* draw_ = nullptr;
  Drawable drawable_ = 0;
  std::vector<XftGlyphFontSpec> specs_;
};

}  // namespace

namespace {
ShapingDriver* driver = nullptr;
}  // namespace

void UseShapedText() {
  if (driver != nullptr) return;
  driver = new ShapingDriver;
  Fl_Display_Device* display = Fl_Display_Device::display_device();
  // FLTK's own driver, whose place this one takes, is used no more: the drawing it is asked
  // for is this driver's own, inherited.
  Fl_Graphics_Driver* own = display->driver();
  display->driver(driver);
  display->set_current();
  delete own;
  UseShapedLabels();
}

textruns::LinePlaces LinePlacesOf(const char* text, int count) {
  std::vector<textruns::PlacedGlyph> glyphs;
  if (driver != nullptr && count > 0 && !IsPlain(text, count)) {
    glyphs = driver->Placed(text, count);
  } else {
    // FLTK's own drawing: each character stands where the width of the text before it ends.
    int left = 0;
    for (int k = 0; k < count;) {
      int length = std::max(1, fl_utf8len1(text[k]));
      length = std::min(length, count - k);
      const int right = int(std::lround(fl_width(text, k + length)));
      glyphs.push_back(textruns::PlacedGlyph{k, left, right - left});
      left = right;
      k += length;
    }
  }
  return textruns::LinePlaces(text, count, glyphs);
}
