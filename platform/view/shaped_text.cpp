#include "platform/view/shaped_text.h"

#include <X11/Xft/Xft.h>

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

#include "platform/view/shaped_label.h"
#include "platform/view/text_shaping.h"
#include "platform/view/text_shaping_module.h"

// The face of FLTK's current font; FLTK declares it only for its own sources.
extern void* fl_xftfont;

namespace {

using textshaping::Glyph;
using textshaping::Shaped;

// Shaped texts kept for drawing them again (menus and lists redraw the same texts); dropped
// all together when there are this many.
constexpr std::size_t MostKept = 2048;

bool IsPlain(const char* text, int count) {
  for (int k = 0; k < count; ++k) {
    if (static_cast<unsigned char>(text[k]) >= 0x80) return false;
  }
  return true;
}

// Pure ASCII is FLTK's own to draw; so is every text when the shaping module cannot be opened.
bool IsFltksOwn(const char* text, int count) {
  return count <= 0 || IsPlain(text, count) || TextShaper() == nullptr;
}

class ShapingDriver : public Fl_Xlib_Graphics_Driver, textshaping::FaceFonts {
 public:
  void draw(const char* text, int count, int x, int y) override {
    if (IsFltksOwn(text, count)) return Fl_Xlib_Graphics_Driver::draw(text, count, x, y);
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
    if (IsFltksOwn(text, count)) return Fl_Xlib_Graphics_Driver::width(text, count);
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
  Fl_Font FltkFontOf(int face, const std::string& family) {
    auto found = fltkFonts_.find(face);
    if (found != fltkFonts_.end()) return found->second;
    // The leading blank is FLTK's mark of the regular style; FLTK keeps the name's pointer.
    names_.push_back(" " + family);
    Fl_Font font = Fl_Font(FL_FREE_FONT + face - 1);
    Fl::set_font(font, names_.back().c_str());
    fltkFonts_[face] = font;
    return font;
  }

  // The shaper's question, while Shape opens faces at the size of the text it shapes.
  XftFont* Open(int face, const std::string& family) override {
    Fl_Xlib_Graphics_Driver::font(FltkFontOf(face, family), shapingSize_);
    auto* opened = static_cast<XftFont*>(fl_xftfont);
    Fl_Xlib_Graphics_Driver::font(shapingFont_, shapingSize_);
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
    shapingFont_ = own;
    shapingSize_ = size;
    TextShaper()->Shape(fl_display, text, count, ownFont, size, *this, shaped);
    return shaped;
  }

 public:
  // The glyphs of a text as Shape placed them, for the caret and the selection.
  std::vector<textruns::PlacedGlyph> Placed(const char* text, int count) {
    const Shaped& shaped = Shape(text, count);
    std::vector<textruns::PlacedGlyph> placed(shaped.glyphs.size());
    for (std::size_t k = 0; k < shaped.glyphs.size(); ++k) {
      const int next = k + 1 < shaped.glyphs.size() ? shaped.glyphs[k + 1].pen : shaped.pen;
      const int left = int(std::lround(shaped.glyphs[k].pen / 64.0));
      placed[k] = textruns::PlacedGlyph{shaped.glyphs[k].cluster, left,
                                        int(std::lround(next / 64.0)) - left};
    }
    return placed;
  }

 private:
  std::unordered_map<int, Fl_Font> fltkFonts_;
  std::deque<std::string> names_;  // FLTK keeps pointers into these
  std::unordered_map<std::string, Shaped> kept_;
  Fl_Font shapingFont_ = 0;
  Fl_Fontsize shapingSize_ = 0;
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
  if (driver != nullptr && !IsFltksOwn(text, count)) {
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
