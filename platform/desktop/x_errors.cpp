#include "platform/desktop/x_errors.h"

#include <cstdio>
#include <cstdlib>

#include "platform/desktop/x11_window_manager.h"

namespace {

int OnError(Display* display, XErrorEvent* error) {
  if (!x11wm::IsOwnResource(error->resourceid)) return 0;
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
