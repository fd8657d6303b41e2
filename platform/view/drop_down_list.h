// The opened list of a drop-down list box: a borderless window under the closed field, as tall
// as the control's template says, scrolling the rest. It shows what the core holds (entries,
// the highlighted one); its keys go to the dialog manager like every other key of the dialog.
#pragma once

#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include "platform/window/core.h"

// Opens the list of the combo box shown by field, or closes it when the core says it is closed.
void ShowDropDown(Fl_Widget* field, const wincore::WindowRecord& combo);
// Moves the highlight to the core's.
void ShowDropDownHighlight(const wincore::WindowRecord& combo);
// The combo box whose list this window is; 0 for any other window.
HWND DropDownComboOf(Fl_Window* window);
// Closes the list without a choice, as when its combo box goes away.
void CloseDropDownOf(HWND combo);
