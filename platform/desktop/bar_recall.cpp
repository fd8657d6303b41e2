/*
 * Lets a second start wake the bar already running on the display. RecallRunningBar sends a client
 * message to the window that owns the bar's selection, and in the running process the handler set
 * by InstallBarRecall knows it by its type and calls the callback.
 */
#include "platform/desktop/bar_recall.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include "platform/desktop/instance_lock.h"
#include "platform/desktop/x11_window_manager.h"

namespace {

void (*BringBack)() = nullptr;

Atom ShowRequest() {
  return x11wm::Intern("_KELVANTO_SHOW");
}

int OnSystemEvent(void* event, void*) {
  auto* x = static_cast<XEvent*>(event);
  if (x->type != ClientMessage || x->xclient.message_type != ShowRequest()) return 0;
  if (BringBack != nullptr) BringBack();
  return 1;
}

}  // namespace

void InstallBarRecall(void (*bringBack)()) {
  BringBack = bringBack;
  Fl::add_system_handler(OnSystemEvent, nullptr);
}

bool RecallRunningBar() {
  Window owner = DisplayBarOwner();
  if (owner == None) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = owner;
  event.xclient.message_type = ShowRequest();
  event.xclient.format = 32;
  // The owner may be gone by now; an error on a window that is not ours is ignored.
  XSendEvent(fl_display, owner, False, NoEventMask, &event);
  // Waits until the server has handled the request, so the caller may exit at once without losing
  // the message.
  XSync(fl_display, False);
  return true;
}
