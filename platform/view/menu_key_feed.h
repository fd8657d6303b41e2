// Hands the keys of a window's menu bar to the core, before any widget sees them.
#pragma once

#include <FL/Fl_Window.H>

// Every key while a menu is open, and a key on a window with a menu bar that the menu takes
// (F10, a title's Alt letter), which then opens; true when the key was the menu's.
bool FeedMenuKey(int event, Fl_Window* window);
