#include "programs/kvmain/deferred_input_method.h"

#include <X11/Xresource.h>

#include <FL/Fl.H>
#include <FL/x.H>

namespace {

bool declining = false;

void Unreported(const char*, ...) {}

}  // namespace

extern "C" XIM __real_XOpenIM(Display*, XrmDatabase, char*, char*);

extern "C" XIM __wrap_XOpenIM(Display* display, XrmDatabase database, char* name, char* type) {
  return declining ? nullptr : __real_XOpenIM(display, database, name, type);
}

void OpenDisplayWithoutInputMethod(Display* display) {
  declining = true;
  // FLTK warns of an input method it could not open; this one was not asked for yet.
  void (*warning)(const char*, ...) = Fl::warning;
  Fl::warning = Unreported;
  fl_open_display(display);
  Fl::warning = warning;
  declining = false;
}

void OpenInputMethod(Window shown) {
  XEvent enter{};
  XCrossingEvent& crossing = enter.xcrossing;
  crossing.type = EnterNotify;
  crossing.send_event = True;
  crossing.display = fl_display;
  crossing.window = shown;
  crossing.mode = NotifyNormal;
  crossing.detail = NotifyNonlinear;
  crossing.same_screen = True;
  crossing.time = CurrentTime;
  Window child = 0;
  if (!XQueryPointer(fl_display, shown, &crossing.root, &child, &crossing.x_root, &crossing.y_root,
                     &crossing.x, &crossing.y, &crossing.state)) {
    return;
  }
  XEvent leave = enter;
  leave.xcrossing.type = LeaveNotify;
  // Each goes in front of the queue: the enter first, then the leave.
  XPutBackEvent(fl_display, &leave);
  XPutBackEvent(fl_display, &enter);
}
