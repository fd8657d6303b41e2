// The shaping module's side of text_shaping.h: the runs of a text (text_runs.h), the faces that
// draw what its font lacks (fallback_faces.h) and HarfBuzz's shaping of each run. Only the
// entry below is exported.
#include <hb.h>

#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/view/fallback_faces.h"
#include "platform/view/text_runs.h"
#include "platform/view/text_shaping.h"

namespace {

using textshaping::Glyph;

// Letters stand as far apart as FLTK's own text puts them, whatever their script.
const hb_feature_t NoKerning{HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START,
                             HB_FEATURE_GLOBAL_END};

bool IsPlain(const char* text, int count) {
  for (int k = 0; k < count; ++k) {
    if (static_cast<unsigned char>(text[k]) >= 0x80) return false;
  }
  return true;
}

class HarfBuzzShaper final : public textshaping::Shaper {
 public:
  void Shape(Display* display, const char* text, int count, XftFont* own, int pixels,
             textshaping::FaceFonts& fonts, textshaping::Shaped& shaped) override {
    const FcCharSet* ownCharacters = own->charset;
    textruns::FaceChoice choice{
        [&](char32_t c, bool colour) { return faces_.FaceFor(ownCharacters, c, colour); },
        [&](int face, char32_t c) { return faces_.Has(ownCharacters, face, c); }};
    if (buffer_ == nullptr) buffer_ = hb_buffer_create();
    hb_position_t pen = 0;  // 26.6 pixels
    shaped.glyphs.reserve(std::size_t(count));
    for (const textruns::Run& run : textruns::SplitIntoRuns(text, count, choice)) {
      XftFont* font = run.face == 0 ? own : fonts.Open(run.face, faces_.Family(run.face));
      if (font == nullptr) continue;
      if (!run.rightToLeft && IsPlain(text + run.start, run.length)) {
        // ASCII needs no shaping: its glyphs stand as FLTK's own drawing of ASCII puts them.
        for (int k = run.start; k < run.start + run.length; ++k) {
          const FT_UInt index = XftCharIndex(display, font, FcChar32(text[k]));
          XGlyphInfo drawn;
          XftGlyphExtents(display, font, &index, 1, &drawn);
          shaped.glyphs.push_back(Glyph{font, index, int(std::lround(pen / 64.0)), 0, k, pen});
          pen += drawn.xOff * 64;
        }
        continue;
      }
      hb_font_t* shaping = HarfBuzzFontOf(font, pixels);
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
        XftGlyphExtents(display, font, &index, 1, &drawn);
        pen += places[k].x_advance - hb_font_get_glyph_h_advance(shaping, index) + drawn.xOff * 64;
      }
    }
    shaped.width = int(std::lround(pen / 64.0));
    shaped.pen = pen;
  }

  std::vector<textruns::Character> CharactersOf(const char* text, int length) override {
    return textruns::CharactersOf(text, length);
  }

 private:
  // HarfBuzz's view of the file an Xft font was opened from, at the size in pixels FLTK opened
  // it at (a bitmap face's own size is that of its pictures, which Xft scales).
  hb_font_t* HarfBuzzFontOf(XftFont* font, int pixels) {
    auto found = fonts_.find(font);
    if (found != fonts_.end()) return found->second;
    FcChar8* file = nullptr;
    int index = 0;
    hb_font_t* shaping = nullptr;
    if (FcPatternGetString(font->pattern, FC_FILE, 0, &file) == FcResultMatch) {
      FcPatternGetInteger(font->pattern, FC_INDEX, 0, &index);
      std::string key =
          std::string(reinterpret_cast<const char*>(file)) + "#" + std::to_string(index);
      hb_face_t*& face = faces_of_files_[key];
      if (face == nullptr) {
        hb_blob_t* blob = hb_blob_create_from_file(reinterpret_cast<const char*>(file));
        face = hb_face_create(blob, unsigned(index));
        hb_blob_destroy(blob);
      }
      shaping = hb_font_create(face);
      int scale = pixels * 64;
      hb_font_set_scale(shaping, scale, scale);
    }
    fonts_[font] = shaping;
    return shaping;
  }

  FallbackFaces faces_;
  std::unordered_map<XftFont*, hb_font_t*> fonts_;
  std::unordered_map<std::string, hb_face_t*> faces_of_files_;
  hb_buffer_t* buffer_ = nullptr;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) textshaping::Shaper* kv_make_text_shaper_1() {
  return new HarfBuzzShaper;
}
