#include "platform/view/dialog_key_feed.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input_.H>

#include <cstdint>

#include "platform/view/core_focus.h"
#include "platform/view/dialog_key_translation.h"
#include "platform/view/dialog_window.h"
#include "platform/view/drop_down_list.h"
#include "platform/win/dialogs.h"
#include "platform/win/user.h"
#include "platform/window/core.h"

bool FeedDialogKey(int event, Fl_Window* window) {
  if (event != FL_KEYBOARD || window == nullptr) return false;
  HWND dialog = 0;
  if (auto* d = dynamic_cast<DialogWindow*>(window)) dialog = d->Handle();
  if (HWND combo = DropDownComboOf(window)) dialog = wincore::DialogOf(combo);
  if (dialog == 0) return false;
  switch (wincore::UserPressesKey(dialog, DialogKeyOf(Fl::event_key(), Fl::event_state()))) {
    case wincore::KeyUse::Handled:
      return true;
    case wincore::KeyUse::Ignored:
      // FLTK's own handling has it (its global handlers, or nothing), but never the edit's
      // widget: an edit takes only the keys the dialog manager leaves to it.
      return dynamic_cast<Fl_Input_*>(Fl::focus()) != nullptr;
    case wincore::KeyUse::ToControl:
      break;
  }
  // The focused edit's own key: to its widget alone, so no group moves the focus when the edit
  // does not want it.
  if (auto* d = dynamic_cast<DialogWindow*>(window)) {
    ShowCoreFocus(d);
    if (Fl_Widget* edit = WidgetIn(d, GetFocus())) edit->handle(FL_KEYBOARD);
  }
  return true;
}
