/*
 * Installs a system handler that swallows client messages carrying WM_DELETE_WINDOW unless they
 * are of type WM_PROTOCOLS and format 32.
 */
#include "platform/desktop/close_message_filter.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/desktop/x11_window_manager.h"

namespace {

int OnSystemEvent(void* event, void*) {
  const auto* x = static_cast<const XEvent*>(event);
  if (x->type != ClientMessage) return 0;
  if (Atom(x->xclient.data.l[0]) != x11wm::Intern("WM_DELETE_WINDOW")) return 0;
  bool protocols = x->xclient.message_type == x11wm::Intern("WM_PROTOCOLS");
  // Returning 1 ends the event here; 0 passes it on to FLTK.
  return protocols && x->xclient.format == 32 ? 0 : 1;
}

}  // namespace

void InstallCloseMessageFilter() {
  Fl::add_system_handler(OnSystemEvent, nullptr);
}
