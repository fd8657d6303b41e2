#include "platform/view/core_focus.h"

#include <FL/Fl.H>

#include <algorithm>
#include <cstdint>

#include "platform/view/dialog_window.h"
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

namespace {

// A control that takes the focus in a dialog shown smaller than itself is scrolled into sight.
void ScrollIntoSight(Fl_Widget* control) {
  for (Fl_Group* group = control->parent(); group != nullptr; group = group->parent()) {
    auto* scroll = dynamic_cast<DialogControls*>(group);
    if (scroll == nullptr) continue;
    int x = 0, y = 0, w = 0, h = 0;
    scroll->InSight(x, y, w, h);
    // By as little as brings the whole control in, or its start where it is larger than that.
    auto moveBy = [](int start, int size, int roomStart, int roomSize) {
      if (start < roomStart) return start - roomStart;
      return std::min(std::max(0, start + size - (roomStart + roomSize)), start - roomStart);
    };
    int dx = moveBy(control->x(), control->w(), x, w);
    int dy = moveBy(control->y(), control->h(), y, h);
    if (dx != 0 || dy != 0) scroll->scroll_to(scroll->xposition() + dx, scroll->yposition() + dy);
    return;
  }
}

}  // namespace

void ShowCoreFocus(Fl_Window* window) {
  if (window == nullptr || !window->shown()) return;
  Fl_Widget* focused = WidgetIn(window, GetFocus());
  if (focused != nullptr) {
    if (Fl::focus() != focused && !focused->take_focus()) Fl::focus(focused);
    ScrollIntoSight(focused);
    return;
  }
  // Nothing of this window has the core's focus: no widget of it keeps FLTK's.
  if (Fl::focus() != nullptr && Fl::focus() != window && window->contains(Fl::focus())) {
    Fl::focus(window);
  }
}
