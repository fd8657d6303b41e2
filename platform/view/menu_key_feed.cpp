/*
 * Translates a key press for the core and offers it to the open menu, whichever window it was
 * meant for, or else to the given window's own menu bar.
 */
#include "platform/view/menu_key_feed.h"

#include <FL/Fl.H>

#include "platform/view/core_window.h"
#include "platform/view/dialog_key_translation.h"
#include "platform/window/core.h"

bool FeedMenuKey(int event, Fl_Window* window) {
  if (event != FL_KEYBOARD) return false;
  wincore::DialogKey key = DialogKeyOf(Fl::event_key(), Fl::event_state());
  // An open menu holds the keyboard: what it has no use for goes nowhere else.
  if (HWND open = wincore::OpenMenu().bar; open != 0) {
    wincore::UserPressesMenuKey(open, key);
    return true;
  }
  auto* bar = dynamic_cast<CoreWindow*>(window);
  if (bar == nullptr || bar->Menu() == nullptr) return false;
  if (wincore::UserPressesMenuKey(bar->Handle(), key) != wincore::KeyUse::Handled) return false;
  // A handled key need not leave a menu open, so the popup runs only if the core now records this
  // bar's.
  if (wincore::OpenMenu().bar == bar->Handle()) {
    bar->ComeToFront();
    bar->Menu()->RunMenu();
  }
  return true;
}
