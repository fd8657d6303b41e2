#include "programs/kvmain/deferred_input_method.h"

#include <X11/Xresource.h>
#include <dlfcn.h>

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/x.H>

// OpenInputMethod relies on how FLTK 1.3.8 handles an EnterNotify (Fl_x.cxx, fl_handle): with
// no input context yet it opens the input method there. Another FLTK may not.
static_assert(FL_MAJOR_VERSION == 1 && FL_MINOR_VERSION == 3 && FL_PATCH_VERSION == 8,
              "kvmain's deferred input method was written for FLTK 1.3.8: re-check that this "
              "FLTK still opens its input method on an EnterNotify while it has none (fl_handle "
              "in Fl_x.cxx) and that it calls XOpenIM only from there and from fl_open_display, "
              "then change the version in programs/kvmain/deferred_input_method.cpp");

namespace {

bool declining = false;

void Unreported(const char*, ...) {}

}  // namespace

// Xlib's own, the next definition after this one.
extern "C" XIM XOpenIM(Display* display, XrmDatabase database, char* name, char* type) {
  if (declining) return nullptr;
  using OpenIM = XIM (*)(Display*, XrmDatabase, char*, char*);
  static OpenIM next = reinterpret_cast<OpenIM>(dlsym(RTLD_NEXT, "XOpenIM"));
  return next != nullptr ? next(display, database, name, type) : nullptr;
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
