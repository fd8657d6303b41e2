/*
 * Paints the 32 by 32 RGB picture on the first call, testing each pixel against the mark's shape,
 * and returns the same image from then on.
 */
#include "platform/view/bar_icon.h"

#include <FL/Fl_RGB_Image.H>

namespace {

constexpr int Size = 32;

// A blue tile with a white "K" and an exclamation mark: the program's mark.
bool InMark(int x, int y) {
  bool stem = x >= 6 && x <= 9 && y >= 6 && y <= 25;
  int d = y - 16;
  // The arms are diagonal bands four pixels wide: at y 10, d is -6 and x runs from 14 to 17.
  bool upper = d <= 0 && x >= 10 && x - 10 >= -d - 2 && x - 10 <= -d + 1 && x <= 20;
  bool lower = d >= 0 && x >= 10 && x - 10 >= d - 2 && x - 10 <= d + 1 && x <= 20;
  bool bang = x >= 23 && x <= 26 && ((y >= 6 && y <= 19) || (y >= 22 && y <= 25));
  return stem || upper || lower || bang;
}

}  // namespace

const Fl_RGB_Image* BarIcon() {
  // Static because Fl_RGB_Image refers to this array rather than copying it.
  static unsigned char pixels[Size * Size * 3];
  static Fl_RGB_Image* image = nullptr;
  if (image == nullptr) {
    for (int y = 0; y < Size; ++y) {
      for (int x = 0; x < Size; ++x) {
        unsigned char* p = pixels + 3 * (y * Size + x);
        bool white = InMark(x, y);
        p[0] = white ? 255 : 0;
        p[1] = white ? 255 : 64;
        p[2] = white ? 255 : 160;
      }
    }
    image = new Fl_RGB_Image(pixels, Size, Size, 3);
  }
  return image;
}
