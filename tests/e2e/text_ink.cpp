// Prints the ink of a text drawn in the bar font as plain text, for the end-to-end tests to look
// for on the screen: FLTK's own text drawing, black on white, with no widget of kvmain's in
// between. The bar font is Helvetica at 14 pixels, the size for 96 DPI.
//   text_ink [--face FAMILY] TEXT: the width and height of the ink's bounding box, then its rows,
//   '#' where the text covers most of a pixel, '+' where it covers a third to two thirds of it
//   (an edge that another drawing of the same glyph, placed a fraction of a pixel apart, may
//   show either way) and '.' elsewhere. With --face the text is drawn in that font family
//   instead, at the same size.
#include <FL/Fl.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr Fl_Fontsize TextSize = 14;
constexpr int Margin = 4;

}  // namespace

int main(int argc, char** argv) {
  Fl_Font textFont = FL_HELVETICA;
  std::string face;
  if (argc == 4 && std::string(argv[1]) == "--face") {
    // The leading blank is FLTK's mark of the regular style.
    face = std::string(" ") + argv[2];
    textFont = FL_FREE_FONT;
    argv += 2;
  } else if (argc != 2) {
    return 2;
  }
  fl_open_display();
  if (!face.empty()) Fl::set_font(textFont, face.c_str());
  fl_font(textFont, TextSize);
  int w = int(fl_width(argv[1])) + 2 * Margin, h = fl_height() + 2 * Margin;

  Fl_Image_Surface surface(w, h);
  surface.set_current();
  fl_color(FL_WHITE);
  fl_rectf(0, 0, w, h);
  fl_color(FL_BLACK);
  fl_font(textFont, TextSize);
  fl_draw(argv[1], Margin, Margin + fl_height() - fl_descent());
  Fl_RGB_Image* image = surface.image();
  Fl_Display_Device::display_device()->set_current();
  if (image == nullptr || image->d() < 3) return 1;

  const auto* pixels = reinterpret_cast<const unsigned char*>(image->data()[0]);
  int stride = image->ld() != 0 ? image->ld() : w * image->d();
  auto green = [&](int x, int y) { return pixels[y * stride + x * image->d() + 1]; };
  auto inked = [&](int x, int y) { return green(x, y) < 170; };
  int left = w, right = -1, top = h, bottom = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!inked(x, y)) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) {
    std::printf("0 0\n");
    return 0;
  }
  std::printf("%d %d\n", right - left + 1, bottom - top + 1);
  for (int y = top; y <= bottom; ++y) {
    std::string row;
    for (int x = left; x <= right; ++x) row += green(x, y) < 85 ? '#' : inked(x, y) ? '+' : '.';
    std::printf("%s\n", row.c_str());
  }
  delete image;
  return 0;
}
