#include "platform/view/core_window.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <algorithm>
#include <string>

#include "platform/desktop/bar_front.h"
#include "platform/desktop/x11_window_manager.h"
#include "platform/view/dialog_window.h"
#include "platform/view/display_font.h"
#include "platform/view/first_drawing.h"
#include "platform/view/label_text.h"
#include "platform/view/menu_popup.h"
#include "platform/view/shaped_label.h"
#include "platform/view/text_measure.h"
#include "platform/window/core.h"

namespace {

const wincore::MenuRecord* MenuOf(HWND window) {
  const wincore::WindowRecord* record = wincore::FindWindowRecord(window);
  return record != nullptr ? wincore::FindMenuRecord(record->menu) : nullptr;
}

// The window manager's close asks the window to close; Escape, which FLTK sends the same way,
// does not: the bar has no system menu and no key closes it.
void AskToClose(Fl_Widget* widget, void*) {
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  PostMessage(static_cast<CoreWindow*>(widget)->Handle(), WM_CLOSE, 0, 0);
}

// The modal dialog or box shown last: a click on a window it keeps disabled brings it back, also
// from where a window manager minimized it.
void BringModalToFront() {
  HWND modal = 0;
  std::uint64_t last = 0;
  for (HWND window : wincore::AllWindows()) {
    const wincore::WindowRecord* r = wincore::FindWindowRecord(window);
    if (r->modal && r->visible && wincore::IsDialogWindow(window) && r->shown >= last) {
      modal = window;
      last = r->shown;
    }
  }
  if (modal == 0) return;
  for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w)) {
    auto* dialog = dynamic_cast<DialogWindow*>(w);
    if (dialog == nullptr || dialog->Handle() != modal) continue;
    dialog->show();
    x11wm::Activate(fl_xid(dialog));
    return;
  }
}

}  // namespace

bool BringBackModalOnClick(int event, Fl_Window* window) {
  if (event != FL_PUSH) return false;
  auto* core = dynamic_cast<CoreWindow*>(window);
  if (core == nullptr) return false;
  const wincore::WindowRecord* record = wincore::FindWindowRecord(core->Handle());
  if (record == nullptr || record->enabled) return false;
  BringModalToFront();
  return true;
}

MenuLine::MenuLine(HWND owner, int x, int y, int w, int h) : Fl_Widget(x, y, w, h), owner_(owner) {}

void MenuLine::draw() {
  fl_push_clip(x(), y(), w(), h());
  fl_color(FL_BACKGROUND_COLOR);
  fl_rectf(x(), y(), w(), h());
  const wincore::MenuRecord* menu = MenuOf(owner_);
  if (menu != nullptr) {
    int left = x();
    for (std::size_t k = 0; k < menu->items.size(); ++k) {
      const wincore::MenuItem& title = menu->items[k];
      int width = BarTitleWidth(title.text.c_str());
      if (int(k) == OpenTitle()) {
        fl_draw_box(FL_FLAT_BOX, left, y(), width, h(), FL_SELECTION_COLOR);
        fl_color(fl_contrast(FL_FOREGROUND_COLOR, FL_SELECTION_COLOR));
      } else {
        fl_color((title.flags & (MF_GRAYED | MF_DISABLED)) ? FL_INACTIVE_COLOR
                                                           : FL_FOREGROUND_COLOR);
      }
      fl_font(BarFont(), BarFontSize());
      // Drawn without symbols: '@' shows once, as measured. The ampersand marks the underlined
      // letter, as in the popups.
      DrawMarkedText(title.text.c_str(), left + 8, y(), width - 8, h(),
                     FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
      left += width;
    }
  }
  fl_pop_clip();
}

int MenuLine::TitleAt(int px) const {
  const wincore::MenuRecord* menu = MenuOf(owner_);
  if (menu == nullptr) return -1;
  int left = x();
  for (std::size_t k = 0; k < menu->items.size(); ++k) {
    int width = BarTitleWidth(menu->items[k].text.c_str());
    if (px >= left && px < left + width) return int(k);
    left += width;
  }
  return -1;
}

namespace {

// The menu takes the keyboard while it is open and keeps it afterwards, as a menu bar does;
// a click elsewhere on the bar leaves the user's window focused.
void TakeFocus(Fl_Window* window) {
  if (window == nullptr || !window->shown()) return;
  // A bar the window manager keeps off the screen (i3 under a full-screen window) cannot take
  // it; the popup's grab holds the keyboard then.
  XWindowAttributes attributes;
  if (XGetWindowAttributes(fl_display, fl_xid(window), &attributes) == 0 ||
      attributes.map_state != IsViewable) {
    return;
  }
  XSetInputFocus(fl_display, fl_xid(window), RevertToPointerRoot, CurrentTime);
}

}  // namespace

int MenuLine::OpenTitle() const {
  const wincore::OpenMenuState& open = wincore::OpenMenu();
  return open.bar == owner_ && owner_ != 0 ? open.title : -1;
}

void MenuLine::OpenFromKeyboard(int index) {
  if (OpenTitle() >= 0) return;
  if (auto* bar = dynamic_cast<CoreWindow*>(window())) bar->ComeToFront();
  if (wincore::UserOpensMenuTitle(owner_, index)) RunMenu();
}

void MenuLine::RunMenu() {
  if (OpenTitle() < 0) return;
  TakeFocus(window());
  const wincore::MenuRecord* menu = MenuOf(owner_);
  if (menu == nullptr) return;
  PopupBar bar;
  int left = window()->x() + x();
  bar.y = window()->y() + y();
  bar.h = h();
  for (const wincore::MenuItem& item : menu->items) {
    int width = BarTitleWidth(item.text.c_str());
    bar.lefts.push_back(left);
    bar.rights.push_back(wincore::OpensPopup(item) ? left + width : left);
    left += width;
  }
  // The popup drops below the whole bar, strip included: the work area, which the bar's own
  // strut (menu line and InfoBar strip) narrows, holds the popups. At the bottom of the screen
  // it opens above the menu line.
  int bottom = y() + h();
  for (int k = 0; k < window()->children(); ++k) {
    Fl_Widget* below = window()->child(k);
    if (below != this && below->visible() && below->y() >= y() + h()) {
      bottom = std::max(bottom, below->y() + below->h());
    }
  }
  bar.dropHeight = bottom - y();
  RunMenuLoop(owner_, bar);
  redraw();
}

int MenuLine::handle(int event) {
  if (event == FL_PUSH) {
    int index = TitleAt(Fl::event_x());
    if (index >= 0 && wincore::UserOpensMenuTitle(owner_, index)) RunMenu();
    return 1;
  }
  return Fl_Widget::handle(event);
}

CoreWindow::CoreWindow(HWND handle, int x, int y, int w, int h, bool hasMenu, int menuHeight)
    : Fl_Double_Window(x, y, w, h), handle_(handle), menuHeight_(hasMenu ? menuHeight : 0) {
  if (hasMenu) menu_ = new MenuLine(handle, 0, 0, w, menuHeight);
  end();
  callback(AskToClose);
}

void CoreWindow::resize(int x, int y, int w, int h) {
  Fl_Double_Window::resize(x, y, w, h);
  if (menu_ != nullptr) menu_->resize(0, 0, w, menuHeight_);
}

// The back buffer is copied onto the window with exposures off: a copy with them on brings a
// NoExpose event, which wakes the bar once more after each drawing, and the copy covers all
// that was drawn, so no part of it is left for an exposure to tell of.
void CoreWindow::flush() {
  GC copying = fl_gc;
  if (copying != nullptr) XSetGraphicsExposures(fl_display, copying, False);
  Fl_Double_Window::flush();
  if (copying != nullptr) XSetGraphicsExposures(fl_display, copying, True);
  NoteWindowDrawn();
}

// A bar that lies below other windows comes to the front when the user turns to it.
void CoreWindow::ComeToFront() {
  const wincore::WindowRecord* record = wincore::FindWindowRecord(handle_);
  if (menu_ != nullptr && record != nullptr && !record->topmost && shown()) {
    BringBarToFront(fl_xid(this));
  }
}

// Drops count on the menu line only, not on a strip drawn under it, and only while the core
// takes them (no dialog, box or browser of the bar is open).
bool CoreWindow::TakesDropAt(int, int y) const {
  return wincore::TakesDrops(handle_) && (menu_ == nullptr || y < menuHeight_ + 2);
}

int CoreWindow::handle(int event) {
  if (event == FL_PUSH) ComeToFront();
  bool acceptsFiles = TakesDropAt(Fl::event_x(), Fl::event_y());
  switch (event) {
    case FL_FOCUS:
    case FL_UNFOCUS:
      if (menu_ != nullptr) return 1;
      break;
    case FL_DND_ENTER:
    case FL_DND_DRAG:
      // What this answers FLTK tells the source as the drop's status; the drop itself is
      // taken in xdnd_drops.cpp.
      return acceptsFiles ? 1 : 0;
    case FL_DND_LEAVE:
      return 1;
    default:
      break;
  }
  return Fl_Double_Window::handle(event);
}
