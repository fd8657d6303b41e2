// The bar as an X11 dock: its window type and states from its first mapping on, its strut on
// its monitor, its return when something hid it, and its place kept against window managers
// that put a dock elsewhere.
#pragma once

#include <X11/Xlib.h>

class Fl_Window;

namespace bardock {

// Where a bar stands on the X screen and what it reserves there.
struct DockPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int reserved = 0;  // from the screen's top edge, or from its bottom edge when atBottom
  bool atBottom = false;
  bool topmost = false;
};

// Maps the bar the first time, a dock from the first moment a window manager can see it.
void ShowFirst(Fl_Window& window, const DockPlace& place);
// Shows the bar again after something hid it.
void ShowAgain(Fl_Window& window, const DockPlace& place);
void SetStrut(Fl_Window& window, const DockPlace& place);

// How often the bar was asked back to one place, so that a window manager that insists is not
// fought; and where it stood when the asking stopped.
struct PlaceAttempts {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int count = 0;
  bool stopped = false;
  int leftX = 0;
  int leftY = 0;
  int leftWidth = 0;
  int leftHeight = 0;
};
// Asks a mapped bar that does not stand at its place, as large as it is there, back there, a
// few times for each place, and a few times more whenever it was moved or resized again after
// the asking stopped (xmonad keeps its border's pixel off the place, then grants a client's
// resize); true when it asked.
bool AskBackToPlace(Fl_Window& bar, const DockPlace& place, int height, PlaceAttempts& attempts);

// True when the window manager keeps the mapped bar in the layer it was asked for (ABOVE, or
// BELOW, or its layer of docks), or keeps no layers in the bar's state at all.
bool InAskedLayer(Window bar, bool topmost);
// Withdraws the bar, to be mapped again in its layer from the first.
void Withdraw(Window bar);

}  // namespace bardock
