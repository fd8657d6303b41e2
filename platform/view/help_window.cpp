#include "platform/view/help_window.h"

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Help_View.H>
#include <FL/x.H>
#include <string>

#include "platform/desktop/bar_monitor.h"
#include "platform/desktop/dialog_mapping.h"
#include "platform/desktop/x11_window_manager.h"
#include "platform/view/bar_icon.h"
#include "platform/view/display_font.h"
#include "platform/win/resources.h"
#include "platform/win/user.h"

HelpWindow::HelpWindow(Fl_Window* (*dialogOf)(HWND, void*), void* data)
    : dialogOf_(dialogOf), dialogData_(data) {}

HelpWindow::~HelpWindow() = default;

void HelpWindow::Hide() {
  if (window_) window_->hide();
}

// Closed from its frame or with Escape, the help gives the keyboard back to the dialog it was
// opened from: not every window manager does.
void HelpWindow::Close(Fl_Widget* widget, void* data) {
  auto* help = static_cast<HelpWindow*>(data);
  widget->hide();
  if (Fl_Window* owner = help->dialogOf_(help->owner_, help->dialogData_)) {
    x11wm::Activate(fl_xid(owner));
    // Nor does every one give it on that request (spectrwm): the dialog, on the screen, takes it.
    if (x11wm::MapState(fl_xid(owner)) == IsViewable) {
      XSetInputFocus(fl_display, fl_xid(owner), RevertToParent, CurrentTime);
    }
  }
}

void HelpWindow::Show(HWND asking, UINT command, DWORD data) {
  if (!window_) {
    int size = BarFontSize();
    window_ = std::make_unique<Fl_Double_Window>(size * 40, size * 36, "Kelvanto! Help");
    view_ = new Fl_Help_View(0, 0, size * 40, size * 36);
    // The bar's face, as every other text: FLTK's help view takes a serif one otherwise.
    view_->textfont(BarFont());
    view_->textsize(size);
    view_->value(HelpHtml());
    window_->resizable(view_);
    window_->end();
    window_->callback(Close, this);
    // The bar's icon, as its dialogs have, so the help is found as the bar's in a task list.
    if (const Fl_RGB_Image* icon = BarIcon()) window_->icon(icon);
  }
  std::string anchor = command == HELP_CONTEXT ? "context-" + std::to_string(data) : "index";
  // Asked from a modal dialog, the help stands above that dialog and takes the input while the
  // dialog waits; closing it gives the dialog back.
  Fl_Window* owner = dialogOf_(asking, dialogData_);
  owner_ = owner != nullptr ? asking : 0;
  bool overModal = owner != nullptr && owner->modal();
  if (window_->shown() && bool(window_->modal()) != overModal) window_->hide();
  if (overModal) {
    window_->set_modal();
  } else {
    window_->clear_modal_states();
  }
  if (window_->shown()) {
    window_->show();
  } else {
    // Centred over the frame of the dialog that asked for it, else on the bar's monitor.
    MonitorBox monitor = BarMonitor();
    int centreX = monitor.x + monitor.width / 2, centreY = monitor.y + monitor.height / 2;
    int x = 0, y = 0;
    unsigned int width = 0, height = 0;
    if (owner != nullptr && x11wm::FrameGeometry(fl_xid(owner), x, y, width, height)) {
      centreX = x + int(width) / 2;
      centreY = y + int(height) / 2;
    }
    window_->position(centreX - window_->w() / 2, centreY - window_->h() / 2);
    ShowAsDialog(*window_, owner != nullptr ? fl_xid(owner) : None);
  }
  view_->topline(anchor.c_str());
}
