#include "platform/view/core_focus.h"

#include <FL/Fl.H>

#include <cstdint>

#include "platform/win/dialogs.h"

Fl_Widget* WidgetIn(Fl_Group* group, HWND control) {
  if (control == 0) return nullptr;
  for (int k = 0; k < group->children(); ++k) {
    Fl_Widget* child = group->child(k);
    if (HWND(reinterpret_cast<std::uintptr_t>(child->user_data())) == control) return child;
    if (Fl_Group* inner = child->as_group(); inner != nullptr && inner->as_window() == nullptr) {
      if (Fl_Widget* found = WidgetIn(inner, control)) return found;
    }
  }
  return nullptr;
}

void ShowCoreFocus(Fl_Window* window) {
  if (window == nullptr || !window->shown()) return;
  Fl_Widget* focused = WidgetIn(window, GetFocus());
  if (focused != nullptr) {
    if (Fl::focus() != focused && !focused->take_focus()) Fl::focus(focused);
    return;
  }
  // Nothing of this window has the core's focus: no widget of it keeps FLTK's.
  if (Fl::focus() != nullptr && Fl::focus() != window && window->contains(Fl::focus())) {
    Fl::focus(window);
  }
}
