// The message box of kvconv, which has no window core: the shared FLTK box when a display can
// be reached, and otherwise the caption and the text on standard output, answered as if the
// first button had been pressed.
#include <X11/Xlib.h>

#include <FL/Fl.H>
#include <FL/x.H>
#include <cstdio>
#include <cstdlib>

#include "platform/view/display_font.h"
#include "platform/view/message_dialog.h"
#include "platform/win/user.h"
#include "platform/window/message_box_rules.h"

namespace {

void WaitForInput() {
  Fl::wait();
}

}  // namespace

int MessageBox(HWND, LPCSTR text, LPCSTR caption, UINT style) {
  if (text == nullptr) text = "";
  if (caption == nullptr) caption = "Error";
  const char* name = std::getenv("DISPLAY");
  Display* display = (name != nullptr && name[0] != '\0') ? XOpenDisplay(name) : nullptr;
  if (display == nullptr) {
    std::printf("%s\n%s\n", caption, text);
    std::fflush(stdout);
    return wincore::FirstButtonOf(style);
  }
  if (fl_display == nullptr) {
    fl_open_display(display);
    Fl::scheme("gtk+");
    ChooseDisplayFont();
  } else {
    XCloseDisplay(display);
  }
  return RunMessageDialog(text, caption, style, WaitForInput);
}
