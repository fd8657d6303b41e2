#include "platform/view/help_window.h"

#include <FL/Fl.H>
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

HelpWindow::~HelpWindow() {
  if (watching_) Fl::remove_system_handler(RetakeFocus);
  Fl::remove_timeout(StopRetaking, this);
}

void HelpWindow::Hide() {
  if (window_) window_->hide();
}

namespace {

// How long after the help closed a window manager still moves the keyboard for it.
constexpr double HelpGoingTime = 1.0;

}  // namespace

// Closed from its frame or with Escape, the help gives the keyboard back to the dialog it was
// opened from: not every window manager does.
void HelpWindow::Close(Fl_Widget* widget, void* data) {
  auto* help = static_cast<HelpWindow*>(data);
  widget->hide();
  help->GiveFocusBack();
  Fl_Window* owner = help->dialogOf_(help->owner_, help->dialogData_);
  if (owner == nullptr || !owner->shown()) return;
  // A window manager that takes the help's going after the request above (spectrwm, on a slow
  // bar) then gives the keyboard to a window of its own choice: the dialog takes it back once.
  help->retaking_ = fl_xid(owner);
  if (!help->watching_) {
    help->watching_ = true;
    Fl::add_system_handler(RetakeFocus, help);
  }
  Fl::remove_timeout(StopRetaking, help);
  Fl::add_timeout(HelpGoingTime, StopRetaking, help);
}

void HelpWindow::GiveFocusBack() {
  Fl_Window* owner = dialogOf_(owner_, dialogData_);
  if (owner == nullptr || !owner->shown()) return;
  x11wm::Activate(fl_xid(owner));
  // Nor does every one give it on that request (spectrwm): the dialog, on the screen, takes it.
  if (x11wm::MapState(fl_xid(owner)) == IsViewable) {
    XSetInputFocus(fl_display, fl_xid(owner), RevertToParent, CurrentTime);
    XFlush(fl_display);
  }
}

int HelpWindow::RetakeFocus(void* event, void* data) {
  auto* help = static_cast<HelpWindow*>(data);
  const auto* x = static_cast<const XEvent*>(event);
  if (help->retaking_ == None || x->type != FocusOut || x->xfocus.window != help->retaking_ ||
      x->xfocus.mode != NotifyNormal || x->xfocus.detail == NotifyInferior ||
      x->xfocus.detail == NotifyPointer) {
    return 0;
  }
  help->retaking_ = None;
  Fl::remove_timeout(StopRetaking, help);
  // Only the dialog still shown as it was, with the help still closed.
  Fl_Window* owner = help->dialogOf_(help->owner_, help->dialogData_);
  if (owner != nullptr && owner->shown() && fl_xid(owner) == x->xfocus.window &&
      !(help->window_ && help->window_->shown())) {
    help->GiveFocusBack();
  }
  return 0;
}

void HelpWindow::StopRetaking(void* data) {
  static_cast<HelpWindow*>(data)->retaking_ = None;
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
