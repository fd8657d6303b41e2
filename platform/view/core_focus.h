// FLTK's keyboard focus follows the core's, from this one place: the widget of the control the
// core has focused takes it, and with no such control in the window nothing shows a focus mark.
#pragma once

#include <FL/Fl_Group.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include "platform/win/types.h"

// The widget of a core control inside the group, searched through inner groups but not into
// other windows.
Fl_Widget* WidgetIn(Fl_Group* group, HWND control);
// Gives FLTK's focus in the shown window to what the core has focused.
void ShowCoreFocus(Fl_Window* window);
