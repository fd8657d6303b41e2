// The floor of any bar's start-up: a bare Xlib window across the top of the screen that maps and
// draws one line of text in the server's core font, and nothing else. No toolkit, no
// fontconfig, no input method; what a bar costs beyond this is its own.
#include <X11/Xlib.h>

#include <cstring>

namespace {

constexpr int BarHeight = 25;
constexpr char Title[] = "Floor Bar";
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
  GC gc = XCreateGC(display, window, 0, nullptr);
  XSetForeground(display, gc, BlackPixel(display, screen));
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == Expose && event.xexpose.count == 0) {
      XDrawString(display, window, gc, 4, 17, Line, int(std::strlen(Line)));
      XFlush(display);
    }
  }
}
