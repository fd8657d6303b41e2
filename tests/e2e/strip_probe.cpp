// Looks at the InfoBar strip of a bar on the display, for the end-to-end tests.
//   strip_probe strip BARX BARY WIDTH: prints the strip's top and height within the bar window
//     and how many of its pixels have the green or blue gauge colour.
//   strip_probe clock BARX BARY TEXT...: draws each text as the strip draws its time field, and
//     prints the index of the one that the time field on the screen shows, or -1.
//   strip_probe contrast BARX BARY: prints the contrast ratio (times 100) of the time field's
//     text against its background: the darkest pixel against the most frequent one.
// The field's place and size follow from the bar font as kvmain derives them.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/fltk/control_widgets.h"
#include "platform/fltk/display_font.h"
#include "platform/win/dialogs.h"

namespace {

struct Units {
  int width, height;
  int X(int u) const { return u * width / 4; }
  int Y(int u) const { return u * height / 8; }
};

// As the view derives dialog units from the bar font.
Units DialogUnits() {
  fl_font(BarFont(), BarFontSize());
  const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  return Units{std::max(1, int(fl_width(letters) / 52 + 0.5)), fl_height()};
}

std::vector<unsigned long> Grab(int x, int y, int w, int h) {
  XImage* image = XGetImage(fl_display, RootWindow(fl_display, fl_screen), x, y, unsigned(w),
                            unsigned(h), AllPlanes, ZPixmap);
  std::vector<unsigned long> pixels;
  if (image == nullptr) return pixels;
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) pixels.push_back(XGetPixel(image, col, row) & 0xFFFFFF);
  }
  XDestroyImage(image);
  return pixels;
}

void Settle() {
  for (int k = 0; k < 20; ++k) {
    Fl::check();
    XSync(fl_display, False);
    Fl::wait(0.02);
  }
}

// The time field's pixels with this text, drawn by the same widget in a window of our own.
std::vector<unsigned long> Drawn(const char* text, int w, int h) {
  wincore::WindowRecord field;
  field.className = "EDIT";
  field.style = WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_BORDER;
  field.rect = RECT{0, 0, w, h};
  field.text = text;
  field.enabled = false;
  field.visible = true;
  Fl_Group::current(nullptr);
  Fl_Window window(0, 400, w, h);
  window.end();
  window.border(0);
  Fl_Widget* widget = MakeControlWidget(field, 0, 0);
  window.add(widget);
  SyncControlWidget(widget, field);
  window.show();
  Settle();
  int x = window.x_root(), y = window.y_root();
  std::vector<unsigned long> pixels = Grab(x, y, w, h);
  window.hide();
  Settle();
  return pixels;
}

// Relative luminance of an sRGB colour 0xRRGGBB.
double Luminance(unsigned long rgb) {
  double sum = 0;
  const double weights[] = {0.2126, 0.7152, 0.0722};
  for (int k = 0; k < 3; ++k) {
    double c = double((rgb >> (16 - 8 * k)) & 0xFF) / 255.0;
    c = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    sum += weights[k] * c;
  }
  return sum;
}

double TextContrast(const std::vector<unsigned long>& pixels) {
  std::map<unsigned long, int> counts;
  for (unsigned long p : pixels) ++counts[p];
  unsigned long background = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                               return a.second < b.second;
                             })->first;
  double back = Luminance(background), darkest = back;
  for (unsigned long p : pixels) darkest = std::min(darkest, Luminance(p));
  return (back + 0.05) / (darkest + 0.05);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  fl_open_display();
  Fl::scheme("gtk+");
  ChooseDisplayFont();
  Units u = DialogUnits();
  int barX = std::atoi(argv[2]), barY = std::atoi(argv[3]);
  int stripTop = MenuLineHeight() + 2;

  if (std::strcmp(argv[1], "strip") == 0 && argc == 5) {
    int width = std::atoi(argv[4]);
    int height = u.Y(16);
    int coloured = 0;
    for (unsigned long p : Grab(barX, barY + stripTop, width, height)) {
      if (p == 0x008000 || p == 0x000080) ++coloured;
    }
    std::printf("%d %d %d\n", stripTop, height, coloured);
    return 0;
  }
  if (std::strcmp(argv[1], "clock") == 0) {
    int w = u.X(28), h = u.Y(12);
    std::vector<unsigned long> shown = Grab(barX + u.X(3), barY + stripTop + u.Y(2), w, h);
    int match = -1;
    for (int k = 4; k < argc && match < 0; ++k) {
      if (Drawn(argv[k], w, h) == shown) match = k - 4;
    }
    std::printf("%d\n", match);
    return 0;
  }
  if (std::strcmp(argv[1], "contrast") == 0) {
    // Inside the field's border.
    int w = u.X(28) - 6, h = u.Y(12) - 6;
    std::vector<unsigned long> shown = Grab(barX + u.X(3) + 3, barY + stripTop + u.Y(2) + 3, w, h);
    std::printf("%d\n", int(TextContrast(shown) * 100));
    return 0;
  }
  return 2;
}
