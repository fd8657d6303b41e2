/*
 * Shows a core window in FLTK with its menu line, and turns menu choices, file drops and the close
 * request into calls and messages to the core. The menu line keeps no copy of the menu: drawing,
 * hit testing and opening look up the core's record anew. All three add up the same title widths
 * from the left edge, so a click meets the title drawn there. Commands and WM_CLOSE are posted,
 * not sent, so they are handled after the FLTK event that caused them.
 */
#include "platform/fltk/core_window.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <string>

#include "platform/fltk/display_font.h"
#include "platform/fltk/file_uri.h"
#include "platform/fltk/label_text.h"
#include "platform/fltk/menu_popup.h"
#include "platform/fltk/text_measure.h"
#include "platform/host/drive_map.h"
#include "platform/window/core.h"

namespace {

// Null when the window is gone or no menu record is found for it; callers then treat the line as
// empty.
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

}  // namespace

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
      if (int(k) == openTitle_) {
        fl_draw_box(FL_FLAT_BOX, left, y(), width, h(), FL_SELECTION_COLOR);
        fl_color(fl_contrast(FL_FOREGROUND_COLOR, FL_SELECTION_COLOR));
      } else {
        fl_color((title.flags & (MF_GRAYED | MF_DISABLED)) ? FL_INACTIVE_COLOR
                                                           : FL_FOREGROUND_COLOR);
      }
      fl_font(BarFont(), BarFontSize());
      std::string label = MenuLabel(title.text.c_str());
      // The last argument turns off FLTK's '@' symbols, so a title with '@' is drawn as written.
      fl_draw(label.c_str(), left + 8, y(), width - 8, h(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE,
              nullptr, 0);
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
    // The right edge belongs to the next title: with widths 40 and 50 from 0, 39 gives title 0, 40
    // gives title 1 and 90 gives -1.
    if (px >= left && px < left + width) return int(k);
    left += width;
  }
  return -1;
}

void MenuLine::OpenTitle(int index) {
  // A click that closes one popup on another title opens that one, as a menu bar does.
  while (index >= 0) {
    // Looked up on each pass, since the menu may have changed while the previous popup was open.
    const wincore::MenuRecord* menu = MenuOf(owner_);
    if (menu == nullptr || index >= int(menu->items.size())) return;
    wincore::MenuItem title = menu->items[index];
    if (title.flags & (MF_GRAYED | MF_DISABLED)) return;
    int left = x();
    for (int k = 0; k < index; ++k) left += BarTitleWidth(menu->items[k].text.c_str());
    int width = BarTitleWidth(title.text.c_str());

    // A title without a popup is a command itself. For one with MF_POPUP, the id is the handle of
    // the submenu, as used below.
    if ((title.flags & MF_POPUP) == 0) {
      PostMessage(owner_, WM_COMMAND, WPARAM(title.id), 0);
      return;
    }
    // Set only while the popup runs, so that draw() highlights the title; -1 matches no title.
    openTitle_ = index;
    redraw();
    int chosen = RunPopupMenu(owner_, HMENU(title.id), left, y(), width, h());
    openTitle_ = -1;
    redraw();
    if (chosen >= 0) {
      PostMessage(owner_, WM_COMMAND, WPARAM(chosen), 0);
      return;
    }
    // Ends the loop, unless the last event is a push that lands on a title of this line.
    index = -1;
    if (Fl::event() == FL_PUSH && Fl::event_inside(this)) {
      int next = TitleAt(Fl::event_x());
      if (next >= 0 && next != openTitle_) index = next;
    }
  }
}

int MenuLine::handle(int event) {
  if (event == FL_PUSH) {
    int index = TitleAt(Fl::event_x());
    if (index >= 0) OpenTitle(index);
    return 1;
  }
  return Fl_Widget::handle(event);
}

CoreWindow::CoreWindow(HWND handle, int x, int y, int w, int h, bool hasMenu, int menuHeight)
    : Fl_Double_Window(x, y, w, h), handle_(handle), menuHeight_(hasMenu ? menuHeight : 0) {
  if (hasMenu) menu_ = new MenuLine(handle, 0, 0, w, menuHeight);
  // Closes the group that the window's constructor opened. The menu line, made before this,
  // becomes a child; widgets created later are not added by accident.
  end();
  callback(AskToClose);
}

void CoreWindow::resize(int x, int y, int w, int h) {
  Fl_Double_Window::resize(x, y, w, h);
  // FLTK scales a window's children along with it, so the menu line is set back to its fixed
  // height and the full width.
  if (menu_ != nullptr) menu_->resize(0, 0, w, menuHeight_);
}

int CoreWindow::handle(int event) {
  const wincore::WindowRecord* record = wincore::FindWindowRecord(handle_);
  // Drops count on the menu line only, not on a strip drawn under it.
  bool acceptsFiles = record != nullptr && record->acceptsFiles &&
                      (menu_ == nullptr || Fl::event_y() < menuHeight_ + 2);
  switch (event) {
    case FL_DND_ENTER:
    case FL_DND_DRAG:
    case FL_DND_LEAVE:
    case FL_DND_RELEASE:
      // Taking these events tells FLTK that a drop is welcome; the dropped text then arrives as
      // FL_PASTE.
      if (acceptsFiles) return 1;
      break;
    case FL_PASTE:
      if (acceptsFiles) {
        std::vector<std::string> dosPaths;
        for (const std::string& path : DroppedHostPaths(Fl::event_text())) {
          std::string dos;
          // A path with no DOS form is left out, and the others are still delivered.
          if (host::HostToDos(path, dos)) dosPaths.push_back(dos);
        }
        wincore::DropFiles(handle_, dosPaths, POINT{Fl::event_x(), Fl::event_y()});
        return 1;
      }
      break;
    default:
      break;
  }
  return Fl_Double_Window::handle(event);
}
