#include "platform/desktop/instance_lock.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <string>

#include "platform/desktop/display_key.h"
#include "platform/desktop/x11_window_manager.h"

namespace {

Window ownWindow = None;
void (*endOnLoss)() = nullptr;

Atom BarSelection() {
  std::string name = "_KELVANTO_BAR_S" + std::to_string(fl_screen);
  return x11wm::Intern(name.c_str());
}

// Keyed on the display as the open connection names it, not as DISPLAY happens to spell it.
std::string OpenDisplayKey() {
  return DisplayLockKey(fl_display != nullptr ? DisplayString(fl_display) : "");
}

int OnSystemEvent(void* event, void*) {
  auto* x = static_cast<XEvent*>(event);
  if (x->type != SelectionClear || x->xselectionclear.window != ownWindow ||
      x->xselectionclear.selection != BarSelection()) {
    return 0;
  }
  // A replacement that failed hands the selection back: it is still this bar's.
  if (XGetSelectionOwner(fl_display, BarSelection()) == ownWindow) return 1;
  if (endOnLoss != nullptr) endOnLoss();
  return 1;
}

}  // namespace

Window DisplayBarOwner() {
  return XGetSelectionOwner(fl_display, BarSelection());
}

bool ClaimDisplayBar() {
  if (ownWindow == None) {
    // Never mapped: it is there only to own the selection and hear of its loss.
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    ownWindow = XCreateWindow(fl_display, RootWindow(fl_display, fl_screen), -1, -1, 1, 1, 0, 0,
                              InputOnly, CopyFromParent, CWOverrideRedirect, &attributes);
  }
  XSetSelectionOwner(fl_display, BarSelection(), ownWindow, CurrentTime);
  return XGetSelectionOwner(fl_display, BarSelection()) == ownWindow;
}

void GiveDisplayBarBack(Window previous) {
  XSetSelectionOwner(fl_display, BarSelection(), previous, CurrentTime);
  XSync(fl_display, False);
}

void EndOnLosingDisplayBar(void (*end)()) {
  endOnLoss = end;
  Fl::add_system_handler(OnSystemEvent, nullptr);
}

LockResult TakeDisplayLock() {
  return TakeInstanceLock(LockPlacesOfThisProcess(), OpenDisplayKey());
}
