#include "platform/view/modal_pump.h"

#include <FL/Fl.H>

#include "platform/desktop/key_watch.h"
#include "platform/view/core_window.h"
#include "platform/view/dialog_key_feed.h"
#include "platform/view/menu_key_feed.h"
#include "platform/win/user.h"
#include "platform/window/core.h"

namespace modalpump {

namespace {

int depth = 0;

void Wake(void*) {}

void ScheduleNextTimer() {
  Fl::remove_timeout(Wake);
  int ms = wincore::MillisecondsToNextTimer();
  if (ms >= 0) Fl::add_timeout(ms / 1000.0, Wake);
}

void DeliverInsideModalLoop(void*) {
  if (depth == 0) return;
  wincore::DispatchPending();
  ScheduleNextTimer();
}

// Every event passes here first, so a key released and pressed again between two choices
// is seen even though the bar window itself never has the keyboard focus, and the keys of menus
// and dialogs reach the core before any widget.
int WatchEvents(int event, Fl_Window* window) {
  if (event != 0) FeedModifierKeys(Fl::event_state());
  if (FeedMenuKey(event, window)) return 1;
  if (FeedDialogKey(event, window)) return 1;
  if (BringBackModalOnClick(event, window)) return 1;
  return Fl::handle_(event, window);
}

}  // namespace

void Install() {
  Fl::add_check(DeliverInsideModalLoop);
  Fl::event_dispatch(WatchEvents);
}

void Enter() {
  ++depth;
}
void Leave() {
  --depth;
}
int Depth() {
  return depth;
}

void WaitOnce() {
  wincore::DispatchPending();
  ScheduleNextTimer();
  // Painting may post messages for the core: draw first and then only look for input. With
  // nothing to draw, the wait's own flush sends what is held.
  if (Fl::damage()) Fl::flush();
  // A quit stays queued for the program's own loop and is no reason not to wait.
  MSG pending;
  bool queued = PeekMessage(&pending, 0, 0, 0, PM_NOREMOVE) && pending.message != WM_QUIT;
  Fl::wait(queued ? 0.0 : 1.0);
}

void FeedModifierKeys(int eventState) {
  // The raw key events know better: the state of an event is the state before its own key.
  if (keywatch::Active()) return;
  wincore::SetKeyDown(VK_SHIFT, (eventState & FL_SHIFT) != 0);
  wincore::SetKeyDown(VK_CONTROL, (eventState & FL_CTRL) != 0);
}

}  // namespace modalpump
