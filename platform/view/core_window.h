// The FLTK window that shows one top-level core window, with the window's menu bar as a line
// of titles across its top, and the input it turns into the core's messages.
#pragma once

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Widget.H>

#include "platform/win/types.h"

class MenuLine : public Fl_Widget {
 public:
  MenuLine(HWND owner, int x, int y, int w, int h);
  void draw() override;
  int handle(int event) override;
  // Opens a title's popup from the keyboard.
  void OpenFromKeyboard(int index);
  // Shows the menu while the core holds one of its popups open.
  void RunMenu();

 private:
  // Index of the title under the window point x, or -1.
  int TitleAt(int x) const;
  // The title whose popup the core holds open, or -1.
  int OpenTitle() const;
  HWND owner_;
};

class CoreWindow : public Fl_Double_Window {
 public:
  CoreWindow(HWND handle, int x, int y, int w, int h, bool hasMenu, int menuHeight);
  int handle(int event) override;
  void resize(int x, int y, int w, int h) override;
  // FLTK flushes a window first when its first exposure has come: that is its first drawing.
  void flush() override;
  HWND Handle() const { return handle_; }
  MenuLine* Menu() { return menu_; }
  // A bar that lies below other windows comes to the front for now.
  void ComeToFront();
  // Whether a file dropped at this point of the window is taken now.
  bool TakesDropAt(int x, int y) const;

 private:
  HWND handle_;
  MenuLine* menu_ = nullptr;
  int menuHeight_ = 0;
};

// A click on a window that a modal dialog keeps disabled (FLTK would drop it) brings that dialog
// back to the front, also from where a window manager minimized it. True when it was such a click.
bool BringBackModalOnClick(int event, Fl_Window* window);
