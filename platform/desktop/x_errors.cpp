#include "platform/desktop/x_errors.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <cstdlib>

#include "platform/desktop/x11_window_manager.h"

namespace {

// Any client can name an id of the bar's own range that the bar never made (as the source of a
// drag, say): only a window the bar has is its own fault.
bool MadeByTheBar(XID resource) {
  return x11wm::IsOwnResource(resource) && fl_find(resource) != nullptr;
}

int OnError(Display* display, XErrorEvent* error) {
  if (!MadeByTheBar(error->resourceid)) return 0;
  char text[128];
  XGetErrorText(display, error->error_code, text, sizeof text);
  std::fprintf(stderr, "kvmain: X error on its own resource 0x%lx: %s (request %d.%d)\n",
               error->resourceid, text, error->request_code, error->minor_code);
  return 0;
}

[[noreturn]] int OnConnectionLost(Display*) {
  std::fprintf(stderr, "kvmain: the connection to the X display was lost\n");
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

void InstallXErrorHandlers() {
  XSetErrorHandler(OnError);
  XSetIOErrorHandler(OnConnectionLost);
}
