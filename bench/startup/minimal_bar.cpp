// The yardstick for the bar's start-up: the least an FLTK bar can be. One borderless window
// across the top of the screen holding a menu bar with one popup, and nothing else. With
// --clock it also rewrites one label every second, the yardstick of an idle bar with a clock.
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Window.H>

#include <cstring>
#include <ctime>

namespace {

constexpr int BarHeight = 25;

void Quit(Fl_Widget*, void* window) {
  static_cast<Fl_Window*>(window)->hide();
}

void Tick(void* label) {
  static char text[16];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  static_cast<Fl_Box*>(label)->label(text);
  Fl::repeat_timeout(1.0, Tick, label);
}

}  // namespace

int main(int argc, char** argv) {
  bool clock = argc > 1 && std::strcmp(argv[1], "--clock") == 0;
  Fl_Window window(0, 0, Fl::w(), BarHeight, "Minimal Bar");
  Fl_Menu_Item menu[] = {
      {"File", 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
      {"Quit", 0, Quit, &window, 0, 0, 0, 0, 0},
      {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
      {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
  };
  Fl_Menu_Bar bar(0, 0, window.w() - (clock ? 100 : 0), BarHeight);
  bar.menu(menu);
  Fl_Box label(window.w() - 100, 0, 100, BarHeight);
  if (clock) {
    Tick(&label);
  } else {
    label.hide();
  }
  window.end();
  window.border(0);
  window.show();
  return Fl::run();
}
