// Every key that reaches a dialog, a message box or an opened drop-down list goes to the core's
// dialog manager; only typing inside an edit control is left to the edit's widget. FLTK never
// moves the focus itself.
#pragma once

#include <FL/Fl_Window.H>

// Called for every event before FLTK handles it; true when the event was a dialog's key and has
// been dealt with.
bool FeedDialogKey(int event, Fl_Window* window);
