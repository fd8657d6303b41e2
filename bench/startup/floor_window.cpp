// The floors of any bar's start-up: a bare Xlib window across the top of the screen that maps and
// draws one line of text, and nothing else. No toolkit, no input method. kv_floor_bar draws in the
// server's core font, without fontconfig; kv_xft_floor_bar (built with KV_FLOOR_XFT) with Xft, in
// the sans-serif face fontconfig picks, as the bar draws its text. What a bar costs beyond these
// is its own, beyond its font stack's.
#include <X11/Xlib.h>

#include <cstring>
#ifdef KV_FLOOR_XFT
#include <X11/Xft/Xft.h>
#endif

namespace {

constexpr int BarHeight = 25;
#ifdef KV_FLOOR_XFT
constexpr char Title[] = "Xft Floor Bar";
#else
constexpr char Title[] = "Floor Bar";
#endif
constexpr char Line[] = "File  Edit  Help";

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  int screen = DefaultScreen(display);
  Window window =
      XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, DisplayWidth(display, screen),
                          BarHeight, 0, BlackPixel(display, screen), WhitePixel(display, screen));
  XStoreName(display, window, Title);
  XSelectInput(display, window, ExposureMask);
  XMapWindow(display, window);
#ifdef KV_FLOOR_XFT
  Visual* visual = DefaultVisual(display, screen);
  Colormap colormap = DefaultColormap(display, screen);
  XftFont* font = XftFontOpenName(display, screen, "sans-serif:pixelsize=14");
  if (font == nullptr) return 1;
  XftDraw* draw = XftDrawCreate(display, window, visual, colormap);
  XftColor black;
  XftColorAllocName(display, visual, colormap, "black", &black);
#else
  GC gc = XCreateGC(display, window, 0, nullptr);
  XSetForeground(display, gc, BlackPixel(display, screen));
#endif
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == Expose && event.xexpose.count == 0) {
#ifdef KV_FLOOR_XFT
      XftDrawStringUtf8(draw, &black, font, 4, 17, reinterpret_cast<const FcChar8*>(Line),
                        int(std::strlen(Line)));
#else
      XDrawString(display, window, gc, 4, 17, Line, int(std::strlen(Line)));
#endif
      XFlush(display);
    }
  }
}
