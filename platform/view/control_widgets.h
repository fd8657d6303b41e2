// One FLTK widget for each control of a dialog, made from the control's class and style and kept
// in step with the core's record of it. What the user does to a widget goes to the core as input;
// the widget then shows what the core made of it.
#pragma once

#include <FL/Fl_Widget.H>

#include "platform/window/core.h"

// A new widget for the control, at x, y inside its dialog's window (not yet added to it).
Fl_Widget* MakeControlWidget(const wincore::WindowRecord& control, int x, int y);
// Shows the control's text, check, entries, selection, enabled state and visibility.
void SyncControlWidget(Fl_Widget* widget, const wincore::WindowRecord& control);
// Shows one kind of change (text, check, entries, selection, enabled, shown, style) only: a new
// selection never fills a list again.
void ShowControlChange(Fl_Widget* widget, const wincore::WindowRecord& control,
                       wincore::Change change);
