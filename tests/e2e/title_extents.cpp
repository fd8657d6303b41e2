// Prints what the end-to-end tests need to find things on the bar: the height of the bar font,
// then for each argument the extent of a bar title with that text (its width in the bar font
// plus 16 pixels). The bar font is Helvetica at 14 pixels, the size for 96 DPI.
#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr Fl_Font TitleFont = FL_HELVETICA;
constexpr Fl_Fontsize TitleSize = 14;
constexpr int TitlePadding = 16;

}  // namespace

int main(int argc, char** argv) {
  fl_open_display();
  fl_font(TitleFont, TitleSize);
  std::printf("%d\n", fl_height());
  for (int k = 1; k < argc; ++k) {
    int width = int(std::lround(fl_width(argv[k], int(std::strlen(argv[k])))));
    std::printf("%d\n", width + TitlePadding);
  }
  return 0;
}
