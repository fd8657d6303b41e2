// The help viewer: the help text in FLTK's help view, opened at the index or at a context,
// above the dialog that asked for it.
#pragma once

#include <memory>

#include "platform/win/types.h"

class Fl_Double_Window;
class Fl_Help_View;
class Fl_Widget;
class Fl_Window;

class HelpWindow {
 public:
  // `dialogOf` finds the shown window of a dialog, or null.
  explicit HelpWindow(Fl_Window* (*dialogOf)(HWND dialog, void* data), void* data);
  ~HelpWindow();

  // Opens the help at `command`'s place (the index, or the context `data`), above `asking`.
  void Show(HWND asking, UINT command, DWORD data);
  void Hide();

 private:
  static void Close(Fl_Widget* window, void* help);
  static int RetakeFocus(void* event, void* help);
  static void StopRetaking(void* help);
  void GiveFocusBack();

  Fl_Window* (*dialogOf_)(HWND, void*);
  void* dialogData_;
  std::unique_ptr<Fl_Double_Window> window_;
  Fl_Help_View* view_ = nullptr;
  HWND owner_ = 0;  // the dialog the help was opened from
  // The dialog given the keyboard back, while the window manager still deals with the help's
  // going; None once that is over.
  unsigned long retaking_ = 0;
  bool watching_ = false;
};
