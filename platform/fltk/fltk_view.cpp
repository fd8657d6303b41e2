#include "platform/fltk/fltk_view.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Help_View.H>
#include <FL/x.H>
#include <string>

#include "platform/fltk/bar_front.h"
#include "platform/fltk/bar_icon.h"
#include "platform/fltk/bar_map_watch.h"
#include "platform/fltk/bar_monitor.h"
#include "platform/fltk/bar_recall.h"
#include "platform/fltk/control_widgets.h"
#include "platform/fltk/core_window.h"
#include "platform/fltk/dialog_mapping.h"
#include "platform/fltk/dialog_window.h"
#include "platform/fltk/display_font.h"
#include "platform/fltk/drop_down_list.h"
#include "platform/fltk/fltk_painter.h"
#include "platform/fltk/menu_popup.h"
#include "platform/fltk/modal_pump.h"
#include "platform/fltk/program_chooser.h"
#include "platform/fltk/session_commands.h"
#include "platform/fltk/text_measure.h"
#include "platform/fltk/x11_window_manager.h"
#include "platform/win/dialogs.h"
#include "platform/win/resources.h"

namespace {

int Width(const RECT& r) {
  return r.right - r.left;
}
int Height(const RECT& r) {
  return r.bottom - r.top;
}

// A bar: a borderless top-level window with a menu bar, shown to the window manager as a dock.
bool IsBar(const wincore::WindowRecord& record) {
  return (record.style & WS_CHILD) == 0 && (record.style & WS_POPUP) != 0 && record.menu != 0;
}

// A dialog without a caption owned by a bar (the InfoBar strip) is drawn inside the bar's own
// window: it then moves, hides and shows with the bar, is on every desktop with it and lies
// under the bar's strut, one dock to the window manager.
bool IsStripOf(const wincore::WindowRecord& record, const wincore::WindowRecord* owner) {
  return owner != nullptr && IsBar(*owner) && (record.style & WS_CAPTION) != WS_CAPTION;
}

// The core's screen is the bar's monitor: its top-level windows stand there on the X screen.
int ScreenX(int coreX) {
  return BarMonitor().x + coreX;
}
int ScreenY(int coreY) {
  return BarMonitor().y + coreY;
}

// A change of the screens moves every top-level window to where its core rectangle now lies,
// then tells the bars, which place themselves on the monitor as it is now.
void FollowScreenChange() {
  for (HWND handle : wincore::AllWindows()) {
    const wincore::WindowRecord* record = wincore::FindWindowRecord(handle);
    if (record == nullptr || (record->style & WS_CHILD) != 0) continue;
    if (wincore::Backend* view = wincore::CurrentBackend()) {
      view->WindowChanged(handle, wincore::Change::Moved);
    }
    if (IsBar(*record)) {
      MonitorBox monitor = BarMonitor();
      PostMessage(handle, WM_DISPLAYCHANGE, 24,
                  LPARAM(MAKELONG(WORD(monitor.width), WORD(monitor.height))));
    }
  }
}

// Where a container's client area starts in its window's coordinates.
int OriginX(Fl_Group* container) {
  return container->as_window() != nullptr ? 0 : container->x();
}
int OriginY(Fl_Group* container) {
  return container->as_window() != nullptr ? 0 : container->y();
}

}  // namespace

FltkView::FltkView() {
  if (fl_display != nullptr) WatchMonitors(FollowScreenChange);
}
FltkView::~FltkView() {
  Fl::remove_timeout(KeepBarsInPlace, this);
}

void FltkView::Create(const wincore::WindowRecord& record) {
  const RECT& r = record.rect;
  auto window = std::make_unique<CoreWindow>(record.handle, ScreenX(r.left), ScreenY(r.top),
                                             std::max(1, Width(r)), std::max(1, Height(r)),
                                             record.menu != 0, SystemMetric(SM_CYMENU));
  window->copy_label(record.text.c_str());
  if ((record.style & WS_POPUP) != 0) window->border(0);
  window->icon(BarIcon());
  window->xclass("Kelvanto");
  windows_[record.handle] = std::move(window);
}

HWND FltkView::Bar() const {
  for (const auto& [handle, window] : windows_) {
    const wincore::WindowRecord* record = wincore::FindWindowRecord(handle);
    if (record != nullptr && IsBar(*record)) return handle;
  }
  return 0;
}

void FltkView::UpdateDock(CoreWindow& window, const wincore::WindowRecord& record) {
  if (!IsBar(record) || !window.shown()) return;
  // Struts are measured from the edges of the whole X screen; the bar reserves its height on
  // its own monitor only.
  int screenHeight = SystemMetric(SM_CYSCREEN);
  bool atBottom = record.rect.top > 0 && record.rect.bottom >= screenHeight;
  int reserved = atBottom ? RootHeight() - ScreenY(record.rect.top) : ScreenY(record.rect.bottom);
  x11wm::SetStrut(fl_xid(&window), ScreenX(record.rect.left), Width(record.rect), reserved,
                  atBottom);
}

void FltkView::Show(CoreWindow& window, const wincore::WindowRecord& record) {
  if (!record.visible) {
    window.hide();
    return;
  }
  bool first = !window.shown();
  if (!IsBar(record)) {
    window.show();
  } else if (first) {
    // A window manager reads the window type and states when it takes the window on: the
    // server is held until they are set, so it sees a dock from the first. Withdrawing and
    // mapping again instead lost the bar when the window manager had not yet taken it.
    XGrabServer(fl_display);
    window.show();
    Window xid = fl_xid(&window);
    x11wm::PrepareDock(xid, record.topmost);
    x11wm::RefuseFocusOnClick(xid);
    UpdateDock(window, record);
    XUngrabServer(fl_display);
    if (x11wm::WindowManagerPresent()) x11wm::AnnounceDock(xid, record.topmost);
    XFlush(fl_display);
    OfferBarRecall(xid);
    WatchBarMapping(xid);
    WhenBarMayHaveMoved(LookAgainAtBarPlace, this);
    LookAgainAtBarPlace(this);
  } else {
    ShowBarAgain(window, record);
  }
  if (record.minimized) window.iconize();
}

// The bar hidden from outside comes back as it first came: a window manager drops the states
// of a window that was withdrawn, and one that is still mapped inside a frame it keeps
// unmapped (a window manager that started or restarted as the bar was mapped) is withdrawn
// first, to be mapped afresh at the next showing.
void FltkView::ShowBarAgain(CoreWindow& window, const wincore::WindowRecord& record) {
  Window xid = fl_xid(&window);
  switch (x11wm::MapState(xid)) {
    case IsViewable:
      XRaiseWindow(fl_display, xid);
      break;
    case IsUnviewable:
      XWithdrawWindow(fl_display, xid, fl_screen);
      break;
    default:
      XGrabServer(fl_display);
      x11wm::PrepareDock(xid, record.topmost);
      UpdateDock(window, record);
      XMapRaised(fl_display, xid);
      XUngrabServer(fl_display);
      if (x11wm::WindowManagerPresent()) x11wm::AnnounceDock(xid, record.topmost);
      break;
  }
  XFlush(fl_display);
}

void FltkView::LookAgainAtBarPlace(void* data) {
  if (!Fl::has_timeout(KeepBarsInPlace, data)) Fl::add_timeout(1.0, KeepBarsInPlace, data);
}

// Some window managers place a dock elsewhere than it asked (a gap for a title they do not
// draw, a frame they put around it): a second after the bar or its frame moved, a bar that is
// not where its core rectangle says is asked there again, once a second a few times for each
// place so that one that insists is not fought. A bar that stays put costs no look.
void FltkView::KeepBarsInPlace(void* data) {
  auto* view = static_cast<FltkView*>(data);
  bool asked = false;
  for (auto& [handle, window] : view->windows_) {
    const wincore::WindowRecord* record = wincore::FindWindowRecord(handle);
    if (record == nullptr || !IsBar(*record) || !window->shown()) continue;
    Window xid = fl_xid(window.get());
    if (BarMapState(xid) != IsViewable) continue;
    int wantedX = ScreenX(record->rect.left), wantedY = ScreenY(record->rect.top);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(fl_display, xid, RootWindow(fl_display, fl_screen), 0, 0, &x, &y, &child);
    PlaceAttempts& attempts = view->placeAttempts_[handle];
    if (attempts.x != wantedX || attempts.y != wantedY) attempts = {wantedX, wantedY, 0};
    if ((x == wantedX && y == wantedY) || attempts.count >= 3) continue;
    ++attempts.count;
    XMoveWindow(fl_display, xid, wantedX, wantedY);
    asked = true;
  }
  XFlush(fl_display);
  if (asked) Fl::repeat_timeout(1.0, KeepBarsInPlace, data);
}

bool FltkView::ShownOnScreen(HWND handle) {
  auto found = windows_.find(handle);
  if (found == windows_.end() || !found->second->shown()) return true;
  const wincore::WindowRecord* record = wincore::FindWindowRecord(handle);
  if (record == nullptr || !IsBar(*record)) return true;
  return BarMapState(fl_xid(found->second.get())) == IsViewable;
}

Fl_Widget* FltkView::WidgetOf(HWND window) {
  if (auto c = controls_.find(window); c != controls_.end()) return c->second;
  if (auto s = strips_.find(window); s != strips_.end()) return s->second;
  if (auto d = dialogs_.find(window); d != dialogs_.end()) return d->second.get();
  if (auto w = windows_.find(window); w != windows_.end()) return w->second.get();
  return nullptr;
}

Fl_Group* FltkView::ContainerOf(HWND window) {
  if (auto s = strips_.find(window); s != strips_.end()) return s->second;
  if (auto d = dialogs_.find(window); d != dialogs_.end()) return d->second.get();
  if (auto w = windows_.find(window); w != windows_.end()) return w->second.get();
  return nullptr;
}

void FltkView::CreateDialogWindow(const wincore::WindowRecord& record) {
  const RECT& r = record.rect;
  auto window = std::make_unique<DialogWindow>(record.handle, ScreenX(r.left), ScreenY(r.top),
                                               std::max(1, Width(r)), std::max(1, Height(r)));
  window->copy_label(record.text.c_str());
  window->icon(BarIcon());
  window->xclass("Kelvanto");
  dialogs_[record.handle] = std::move(window);
}

void FltkView::CreateStrip(const wincore::WindowRecord& record, CoreWindow& bar) {
  Fl_Group::current(nullptr);
  auto* strip =
      new Fl_Group(0, 0, std::max(1, Width(record.rect)), std::max(1, Height(record.rect)));
  strip->end();
  strip->box(FL_BORDER_BOX);
  strip->color(FL_BACKGROUND_COLOR);
  // Moving the strip moves its controls as they are; the bar keeps its children where they are.
  strip->resizable(nullptr);
  bar.resizable(nullptr);
  strip->hide();
  bar.add(strip);
  strips_[record.handle] = strip;
  PlaceStrip(record);
}

void FltkView::PlaceStrip(const wincore::WindowRecord& record) {
  auto found = strips_.find(record.handle);
  const wincore::WindowRecord* bar = wincore::FindWindowRecord(record.parent);
  if (found == strips_.end() || bar == nullptr) return;
  Fl_Group* strip = found->second;
  strip->resize(record.rect.left - bar->rect.left, record.rect.top - bar->rect.top,
                std::max(1, Width(record.rect)), std::max(1, Height(record.rect)));
  if (record.visible) {
    strip->show();
  } else {
    strip->hide();
  }
  if (strip->window() != nullptr) strip->window()->redraw();
}

void FltkView::ShowDialog(DialogWindow& window, const wincore::WindowRecord& record) {
  if (!record.visible) {
    window.hide();
    return;
  }
  if (record.modal) window.set_modal();
  window.position(ScreenX(record.rect.left), ScreenY(record.rect.top));
  if (window.shown()) {
    window.show();
  } else {
    // A dialog belongs to its owner, not to whichever window FLTK showed last.
    Window owner = None;
    if (Fl_Widget* widget = WidgetOf(record.parent)) {
      if (Fl_Window* ownerWindow = widget->as_window(); ownerWindow && ownerWindow->shown()) {
        owner = fl_xid(ownerWindow);
      }
    }
    if (ShowAsDialog(window, owner)) window.DrawNow();
  }
  if (Fl_Widget* focused = WidgetOf(GetFocus()); focused && focused->window() == &window) {
    focused->take_focus();
  }
}

void FltkView::CreateControl(const wincore::WindowRecord& record) {
  Fl_Group* container = ContainerOf(record.parent);
  const wincore::WindowRecord* parent = wincore::FindWindowRecord(record.parent);
  if (container == nullptr || parent == nullptr) return;
  int x = OriginX(container) + record.rect.left - parent->rect.left;
  int y = OriginY(container) + record.rect.top - parent->rect.top;
  Fl_Widget* widget = MakeControlWidget(record, x, y);
  container->add(widget);
  controls_[record.handle] = widget;
  SyncControlWidget(widget, record);
}

void FltkView::ControlChanged(const wincore::WindowRecord& record, wincore::Change change) {
  if (change == wincore::Change::Created) {
    CreateControl(record);
    return;
  }
  auto found = controls_.find(record.handle);
  if (found == controls_.end()) return;
  Fl_Widget* widget = found->second;
  bool painted = dynamic_cast<PaintedWidget*>(widget) != nullptr;
  switch (change) {
    case wincore::Change::Focus:
      if (widget->window() != nullptr && widget->window()->shown()) widget->take_focus();
      break;
    case wincore::Change::Procedure: {
      // From now on the window's procedure paints it.
      Fl_Group* container = widget->parent();
      auto* replacement =
          new PaintedWidget(record.handle, widget->x(), widget->y(), widget->w(), widget->h());
      if (container != nullptr) {
        container->insert(*replacement, container->find(widget));
        container->remove(widget);
      }
      Fl::delete_widget(widget);
      found->second = replacement;
      if (!record.visible) replacement->hide();
      break;
    }
    case wincore::Change::Paint:
    case wincore::Change::Style:
      widget->redraw();
      break;
    case wincore::Change::Moved:
      if (const wincore::WindowRecord* parent = wincore::FindWindowRecord(record.parent)) {
        Fl_Group* container = widget->parent();
        int x = container != nullptr ? OriginX(container) : 0;
        int y = container != nullptr ? OriginY(container) : 0;
        int h = Height(record.rect);
        // A drop-down list keeps its closed height; the template's is the opened list's.
        if (record.className == "COMBOBOX" || record.className == "ComboBox") h = widget->h();
        widget->resize(x + record.rect.left - parent->rect.left,
                       y + record.rect.top - parent->rect.top, Width(record.rect), h);
        if (widget->parent() != nullptr) widget->parent()->redraw();
      }
      break;
    case wincore::Change::Dropped:
      ShowDropDown(widget, record);
      break;
    case wincore::Change::Selection:
      if (record.control.dropped) ShowDropDownHighlight(record);
      if (!painted) ShowControlChange(widget, record, change);
      break;
    case wincore::Change::Shown:
    case wincore::Change::Text:
    case wincore::Change::Enabled:
    case wincore::Change::Check:
    case wincore::Change::Entries:
      if (painted) {
        // A window that paints itself shows its text when the pointer rests on it (a gauge that
        // cannot draw all of its own).
        if (change == wincore::Change::Text) {
          widget->copy_tooltip(record.text.empty() ? nullptr : record.text.c_str());
        }
        if (record.visible) {
          widget->show();
        } else {
          widget->hide();
        }
        widget->redraw();
      } else {
        ShowControlChange(widget, record, change);
      }
      break;
    case wincore::Change::Created:
    case wincore::Change::ZOrder:
    case wincore::Change::MenuBar:
      break;
  }
}

void FltkView::WindowChanged(HWND handle, wincore::Change change) {
  const wincore::WindowRecord* record = wincore::FindWindowRecord(handle);
  if (record == nullptr) return;
  if ((record->style & WS_CHILD) != 0) {
    ControlChanged(*record, change);
    return;
  }
  if (wincore::IsDialogWindow(handle)) {
    if (change == wincore::Change::Created) {
      auto owner = windows_.find(record->parent);
      if (owner != windows_.end() &&
          IsStripOf(*record, wincore::FindWindowRecord(record->parent))) {
        CreateStrip(*record, *owner->second);
      } else {
        CreateDialogWindow(*record);
      }
      return;
    }
    if (auto s = strips_.find(handle); s != strips_.end()) {
      if (change == wincore::Change::Shown || change == wincore::Change::Moved) PlaceStrip(*record);
      if (change == wincore::Change::Paint) s->second->redraw();
      return;
    }
    auto d = dialogs_.find(handle);
    if (d == dialogs_.end()) return;
    if (change == wincore::Change::Shown) ShowDialog(*d->second, *record);
    if (change == wincore::Change::Text) d->second->copy_label(record->text.c_str());
    if (change == wincore::Change::Moved) {
      d->second->resize(ScreenX(record->rect.left), ScreenY(record->rect.top),
                        std::max(1, Width(record->rect)), std::max(1, Height(record->rect)));
    }
    if (change == wincore::Change::Paint) d->second->redraw();
    return;
  }
  if (change == wincore::Change::Created) {
    Create(*record);
    return;
  }
  auto found = windows_.find(handle);
  if (found == windows_.end()) return;
  CoreWindow& window = *found->second;
  switch (change) {
    case wincore::Change::Moved:
      window.resize(ScreenX(record->rect.left), ScreenY(record->rect.top),
                    std::max(1, Width(record->rect)), std::max(1, Height(record->rect)));
      for (const auto& [strip, group] : strips_) {
        if (const wincore::WindowRecord* s = wincore::FindWindowRecord(strip)) {
          if (s->parent == handle) PlaceStrip(*s);
        }
      }
      UpdateDock(window, *record);
      break;
    case wincore::Change::Shown:
      Show(window, *record);
      break;
    case wincore::Change::ZOrder:
      if (window.shown()) {
        ForgetBarInFront(fl_xid(&window));
        x11wm::SetAbove(fl_xid(&window), record->topmost);
      }
      break;
    case wincore::Change::Text:
      window.copy_label(record->text.c_str());
      break;
    case wincore::Change::MenuBar:
      // A popup opened from the menus as they were would offer items that are gone now.
      ClosePopupMenuOf(handle);
      if (window.Menu() != nullptr) window.Menu()->redraw();
      break;
    case wincore::Change::Paint:
      window.redraw();
      break;
    case wincore::Change::Created:
    case wincore::Change::Enabled:
    case wincore::Change::Check:
    case wincore::Change::Entries:
    case wincore::Change::Selection:
    case wincore::Change::Dropped:
    case wincore::Change::Style:
    case wincore::Change::Focus:
    case wincore::Change::Procedure:
      break;
  }
}

void FltkView::WindowDestroyed(HWND handle) {
  if (auto c = controls_.find(handle); c != controls_.end()) {
    // The widget goes with its control, also when the dialog stays.
    CloseDropDownOf(handle);
    Fl_Widget* widget = c->second;
    controls_.erase(c);
    if (Fl::focus() == widget) Fl::focus(nullptr);
    widget->hide();
    if (Fl_Group* parent = widget->parent()) {
      parent->remove(widget);
      parent->redraw();
    }
    Fl::delete_widget(widget);
    return;
  }
  if (auto s = strips_.find(handle); s != strips_.end()) {
    // Its controls go with it; the bar may still be drawing, so it is deleted later.
    Fl_Group* strip = s->second;
    strips_.erase(s);
    for (auto c = controls_.begin(); c != controls_.end();) {
      c = c->second->parent() == strip ? controls_.erase(c) : std::next(c);
    }
    strip->hide();
    if (strip->parent() != nullptr) strip->parent()->remove(strip);
    Fl::delete_widget(strip);
    return;
  }
  if (auto d = dialogs_.find(handle); d != dialogs_.end()) {
    d->second->hide();
    destroyedDialogs_.push_back(std::move(d->second));
    dialogs_.erase(d);
    return;
  }
  ClosePopupMenuOf(handle);
  auto found = windows_.find(handle);
  if (found != windows_.end()) {
    found->second->hide();
    destroyed_.push_back(std::move(found->second));
    windows_.erase(found);
  }
}

bool FltkView::WaitForEvents(int timeoutMs) {
  if (modalpump::Depth() == 0) {
    destroyed_.clear();
    destroyedDialogs_.clear();
  }
  // Painting may post messages (a dialog that draws over its controls after every paint): draw
  // first, and do not block while the core has something to deliver. With nothing to draw the
  // wait's own flush sends what is held and reads what came; one more would only ask the
  // server's connection once more for nothing.
  if (Fl::damage()) Fl::flush();
  MSG pending;
  bool queued = PeekMessage(&pending, 0, 0, 0, PM_NOREMOVE) != FALSE;
  Fl::wait(queued ? 0.0 : timeoutMs < 0 ? 1e6 : timeoutMs / 1000.0);
  return true;
}

int FltkView::TextWidth(HGDIOBJ, const char* text, int count) {
  return BarTextWidth(text, count);
}

int FltkView::TextHeight(HGDIOBJ) {
  return BarTextHeight();
}

int FltkView::SystemMetric(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return BarMonitor().width;
    case SM_CYSCREEN:
      return BarMonitor().height;
    case SM_CYMENU:
      return MenuLineHeight();
    default:
      return 0;
  }
}

BOOL FltkView::EndSession(DWORD returnCode) {
  return RunSessionCommand(returnCode);
}

// Closed from its frame or with Escape, the help gives the keyboard back to the dialog it was
// opened from: not every window manager does.
void FltkView::CloseHelp(Fl_Widget* widget, void* data) {
  auto* view = static_cast<FltkView*>(data);
  widget->hide();
  auto d = view->dialogs_.find(view->helpOwner_);
  if (d != view->dialogs_.end() && d->second->shown()) x11wm::Activate(fl_xid(d->second.get()));
}

BOOL FltkView::ShowHelp(HWND asking, const char*, UINT command, DWORD data) {
  if (command == HELP_QUIT) {
    if (helpWindow_) helpWindow_->hide();
    return TRUE;
  }
  if (!helpWindow_) {
    int size = BarFontSize();
    helpWindow_ = std::make_unique<Fl_Double_Window>(size * 40, size * 36, "Kelvanto! Help");
    helpView_ = new Fl_Help_View(0, 0, size * 40, size * 36);
    helpView_->textsize(size);
    helpView_->value(HelpHtml());
    helpWindow_->resizable(helpView_);
    helpWindow_->end();
    helpWindow_->callback(CloseHelp, this);
  }
  std::string anchor = command == HELP_CONTEXT ? "context-" + std::to_string(data) : "index";
  // Asked from a modal dialog, the help stands above that dialog and takes the input while the
  // dialog waits; closing it gives the dialog back.
  Fl_Window* owner = nullptr;
  if (auto d = dialogs_.find(asking); d != dialogs_.end() && d->second->shown()) {
    owner = d->second.get();
  }
  helpOwner_ = owner != nullptr ? asking : 0;
  bool overModal = owner != nullptr && owner->modal();
  if (helpWindow_->shown() && bool(helpWindow_->modal()) != overModal) helpWindow_->hide();
  if (overModal) {
    helpWindow_->set_modal();
  } else {
    helpWindow_->clear_modal_states();
  }
  if (helpWindow_->shown()) {
    helpWindow_->show();
  } else {
    ShowAsDialog(*helpWindow_, owner != nullptr ? fl_xid(owner) : None);
  }
  helpView_->topline(anchor.c_str());
  return TRUE;
}

void FltkView::DialogBaseUnits(int& width, int& height) {
  fl_font(BarFont(), BarFontSize());
  const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  width = std::max(1, int(fl_width(letters) / 52 + 0.5));
  height = fl_height();
}

void FltkView::PaintNow(HWND window) {
  Fl_Widget* widget = WidgetOf(window);
  if (widget == nullptr) return;
  widget->redraw();
  // A child (a gauge told its fill and then its number) is drawn once, when the loop next
  // flushes before it waits: the same picture, without drawing every step of the way.
  if (widget->as_window() == nullptr) return;
  Fl_Window* top = widget->as_window();
  if (top->shown() && PaintedWidget::Painting() == nullptr) Fl::flush();
}

std::unique_ptr<wincore::Painter> FltkView::PainterFor(HWND window, bool painting) {
  Fl_Widget* widget = WidgetOf(window);
  if (widget == nullptr) return nullptr;
  PaintedWidget* now = PaintedWidget::Painting();
  bool insideDraw = painting && now != nullptr && now->Handle() == window;
  Fl_Window* top = widget->as_window() != nullptr ? widget->as_window() : widget->window();
  if (!insideDraw && (top == nullptr || !top->shown())) return nullptr;
  return MakeFltkPainter(widget, insideDraw);
}

bool FltkView::ChooseFile(HWND owner,
                          const std::vector<std::pair<std::string, std::string>>& filters,
                          int filterIndex, std::string& dosPath) {
  modalpump::Enter();
  // A dialog of its owner's window, when that is on the screen.
  unsigned long ownerXid = 0;
  if (Fl_Widget* widget = WidgetOf(owner)) {
    if (Fl_Window* window = widget->as_window(); window != nullptr && window->shown()) {
      ownerXid = fl_xid(window);
    }
  }
  bool chosen = ChooseProgram(filters, filterIndex, dosPath, modalpump::WaitOnce, ownerXid);
  modalpump::Leave();
  return chosen;
}
