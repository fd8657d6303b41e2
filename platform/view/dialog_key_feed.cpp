#include "platform/view/dialog_key_feed.h"

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input_.H>

#include <cstdint>

#include "platform/view/dialog_window.h"
#include "platform/view/drop_down_list.h"
#include "platform/win/dialogs.h"
#include "platform/win/user.h"
#include "platform/window/core.h"

namespace {

wincore::DialogKey Translate(int key, int state) {
  using wincore::Key;
  wincore::DialogKey press;
  press.shift = (state & FL_SHIFT) != 0;
  press.alt = (state & FL_ALT) != 0;
  press.ctrl = (state & FL_CTRL) != 0;
  switch (key) {
    case FL_Tab:
      press.key = Key::Tab;
      break;
    case FL_Enter:
    case FL_KP_Enter:
      press.key = Key::Return;
      break;
    case FL_Escape:
      press.key = Key::Escape;
      break;
    case ' ':
      press.key = Key::Space;
      break;
    case FL_Left:
      press.key = Key::Left;
      break;
    case FL_Right:
      press.key = Key::Right;
      break;
    case FL_Up:
      press.key = Key::Up;
      break;
    case FL_Down:
      press.key = Key::Down;
      break;
    case FL_Home:
      press.key = Key::Home;
      break;
    case FL_End:
      press.key = Key::End;
      break;
    case FL_Page_Up:
      press.key = Key::PageUp;
      break;
    case FL_Page_Down:
      press.key = Key::PageDown;
      break;
    case FL_F + 4:
      press.key = Key::F4;
      break;
    default:
      if ((key >= 'a' && key <= 'z') || (key >= '0' && key <= '9')) {
        press.key = Key::Letter;
        press.letter = char(key);
      }
      break;
  }
  return press;
}

// The widget of a core control inside the window.
Fl_Widget* WidgetIn(Fl_Group* group, HWND control) {
  for (int k = 0; k < group->children(); ++k) {
    Fl_Widget* child = group->child(k);
    if (HWND(reinterpret_cast<std::uintptr_t>(child->user_data())) == control) return child;
    if (Fl_Group* inner = child->as_group(); inner != nullptr && inner->as_window() == nullptr) {
      if (Fl_Widget* found = WidgetIn(inner, control)) return found;
    }
  }
  return nullptr;
}

}  // namespace

bool FeedDialogKey(int event, Fl_Window* window) {
  if (event != FL_KEYBOARD || window == nullptr) return false;
  HWND dialog = 0;
  if (auto* d = dynamic_cast<DialogWindow*>(window)) dialog = d->Handle();
  if (HWND combo = DropDownComboOf(window)) dialog = wincore::DialogOf(combo);
  if (dialog == 0) return false;
  switch (wincore::UserPressesKey(dialog, Translate(Fl::event_key(), Fl::event_state()))) {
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
    if (Fl_Widget* edit = WidgetIn(d, GetFocus())) {
      if (Fl::focus() != edit) edit->take_focus();
      edit->handle(FL_KEYBOARD);
    }
  }
  return true;
}
