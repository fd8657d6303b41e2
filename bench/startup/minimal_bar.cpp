// The yardstick for the bar's start-up: the least an FLTK bar can be. One borderless window
// across the top of the screen holding a menu bar with one popup, and nothing else.
#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>

namespace {

constexpr int BarHeight = 25;

void Quit(Fl_Widget*, void* window) {
  static_cast<Fl_Window*>(window)->hide();
}

}  // namespace

int main() {
  Fl_Window window(0, 0, Fl::w(), BarHeight, "Minimal Bar");
  Fl_Menu_Item menu[] = {
      {"File", 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
      {"Quit", 0, Quit, &window, 0, 0, 0, 0, 0},
      {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
      {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
  };
  Fl_Menu_Bar bar(0, 0, window.w(), BarHeight);
  bar.menu(menu);
  window.end();
  window.border(0);
  window.show();
  return Fl::run();
}
