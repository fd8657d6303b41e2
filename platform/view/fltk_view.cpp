// FLTK's window record (Fl_X), for the bar's first drawing before its Expose.
#define FL_INTERNALS
#include "platform/view/fltk_view.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Scroll.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <string>

#include "platform/desktop/bar_dock.h"
#include "platform/desktop/bar_front.h"
#include "platform/desktop/bar_map_watch.h"
#include "platform/desktop/bar_monitor.h"
#include "platform/desktop/bar_recall.h"
#include "platform/desktop/dialog_mapping.h"
#include "platform/desktop/x11_window_manager.h"
#include "platform/view/bar_icon.h"
#include "platform/view/control_widgets.h"
#include "platform/view/core_focus.h"
#include "platform/view/core_window.h"
#include "platform/view/dialog_window.h"
#include "platform/view/display_font.h"
#include "platform/view/drop_down_list.h"
#include "platform/view/fltk_painter.h"
#include "platform/view/menu_popup.h"
#include "platform/view/modal_pump.h"
#include "platform/view/program_chooser.h"
#include "platform/view/session_commands.h"
#include "platform/view/text_measure.h"
#include "platform/view/xdnd_drops.h"
#include "platform/win/dialogs.h"
#include "platform/win/resources.h"

// MapPendingBar lets FLTK 1.3.8 draw the bar before its first Expose by clearing
// Fl_X::wait_for_expose, which Fl::flush looks at in that version. Another FLTK may not.
static_assert(FL_MAJOR_VERSION == 1 && FL_MINOR_VERSION == 3 && FL_PATCH_VERSION == 8,
              "the bar's first drawing before its Expose was written for FLTK 1.3.8: re-check "
              "that Fl::flush skips a window only while Fl_X::wait_for_expose is set and that "
              "fl_handle's Expose draws it again, then change the version in "
              "platform/view/fltk_view.cpp");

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

// Where a container's client area starts in its window's coordinates; a scrolled one's has
// moved by the scrolled distance.
int OriginX(Fl_Group* container) {
  if (container->as_window() != nullptr) return 0;
  auto* scroll = dynamic_cast<Fl_Scroll*>(container);
  return container->x() - (scroll != nullptr ? scroll->xposition() : 0);
}
int OriginY(Fl_Group* container) {
  if (container->as_window() != nullptr) return 0;
  auto* scroll = dynamic_cast<Fl_Scroll*>(container);
  return container->y() - (scroll != nullptr ? scroll->yposition() : 0);
}

// A dialog's window stands where the core put it, at the dialog's size, when its monitor has
// room for it and the window manager's frame around it. One larger than that room is shown at
// the size the room holds, its controls scrolled; and the frame of every dialog is kept on the
// monitor, so its buttons can all be reached there.
void PlaceDialog(DialogWindow& window, const RECT& rect) {
  MonitorBox monitor = BarMonitor();
  FrameSize frame = DialogFrameSize();
  int fullWidth = std::max(1, Width(rect)), fullHeight = std::max(1, Height(rect));
  int roomWidth = std::max(1, monitor.width - frame.width);
  int roomHeight = std::max(1, monitor.height - frame.height);
  bool wide = fullWidth > roomWidth, tall = fullHeight > roomHeight;
  int bar = Fl::scrollbar_size();
  // A scroll bar across one side takes room from the other.
  if (tall && !wide) wide = fullWidth + bar > roomWidth;
  if (wide && !tall) tall = fullHeight + bar > roomHeight;
  int width = wide ? roomWidth : fullWidth + (tall ? bar : 0);
  int height = tall ? roomHeight : fullHeight + (wide ? bar : 0);
  // The window manager centres the frame on the window's centre: that centre is kept where the
  // whole frame lies on the monitor.
  auto within = [](int centre, int size, int start, int length) {
    int low = start + size / 2, high = start + length - (size - size / 2);
    return low > high ? start + length / 2 : std::clamp(centre, low, high);
  };
  int centreX =
      within(ScreenX(rect.left) + fullWidth / 2, width + frame.width, monitor.x, monitor.width);
  int centreY =
      within(ScreenY(rect.top) + fullHeight / 2, height + frame.height, monitor.y, monitor.height);
  if (!wide && !tall && centreX == ScreenX(rect.left) + fullWidth / 2 &&
      centreY == ScreenY(rect.top) + fullHeight / 2) {
    window.Place(ScreenX(rect.left), ScreenY(rect.top), width, height, fullWidth, fullHeight);
    return;
  }
  window.Place(centreX - width / 2, centreY - height / 2, width, height, fullWidth, fullHeight);
}

}  // namespace

FltkView::FltkView() : help_(ShownDialog, this) {
  if (fl_display != nullptr) WatchMonitors(FollowScreenChange);
  WhenFrontChanges(FrontChanged, this);
  WatchFileDrops();
}
FltkView::~FltkView() {
  Fl::remove_timeout(KeepBarsInPlace, this);
  Fl::remove_timeout(CheckBarLayer, this);
  Fl::remove_timeout(MapBarAgain, this);
  WhenFrontChanges(nullptr, nullptr);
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

bardock::DockPlace FltkView::DockPlaceOf(const wincore::WindowRecord& record) {
  // Struts are measured from the edges of the whole X screen; the bar reserves its height on
  // its own monitor only.
  int screenHeight = SystemMetric(SM_CYSCREEN);
  bool atBottom = record.rect.top > 0 && record.rect.bottom >= screenHeight;
  int reserved = atBottom ? RootHeight() - ScreenY(record.rect.top) : ScreenY(record.rect.bottom);
  return {ScreenX(record.rect.left),
          ScreenY(record.rect.top),
          Width(record.rect),
          reserved,
          atBottom,
          record.topmost};
}

void FltkView::Show(CoreWindow& window, const wincore::WindowRecord& record) {
  if (!record.visible) {
    if (pendingBar_ == record.handle) pendingBar_ = 0;
    window.hide();
    return;
  }
  bool first = !window.shown();
  if (!IsBar(record)) {
    window.show();
  } else if (first) {
    // A window manager may read the strut only once, when it takes the window on (fluxbox),
    // and take a window for a bar only when it comes as one (spectrwm): the bar is mapped when
    // the loop first waits, once its start-up has put the strip under the menu line.
    pendingBar_ = record.handle;
    return;
  } else {
    bardock::ShowAgain(window, DockPlaceOf(record));
  }
  if (first && window.shown()) AnnounceFileDrops(fl_xid(&window));
  if (record.minimized) window.iconize();
}

void FltkView::MapPendingBar() {
  HWND handle = pendingBar_;
  pendingBar_ = 0;
  auto found = windows_.find(handle);
  const wincore::WindowRecord* record = wincore::FindWindowRecord(handle);
  if (found == windows_.end() || record == nullptr || !record->visible) return;
  CoreWindow& window = *found->second;
  if (!window.shown()) {
    bardock::ShowFirst(window, DockPlaceOf(*record));
    // Drawn at once, not at the server's first Expose: before it come the events of the map
    // (its configuration, the states just set), whose handling asks the server several times.
    // Where a window manager holds the map back, the copy shows nothing and the Expose brings
    // it again.
    if (Fl_X* mapped = Fl_X::i(&window)) mapped->wait_for_expose = 0;  // FLTK 1.3.8's, above
    window.redraw();
    Fl::flush();
    KeepBarRaised(record->topmost ? fl_xid(&window) : None);
    WhenBarMayHaveMoved(LookAgainAtBarPlace, this);
    LookAgainAtBarPlace(this);
    if (window.shown()) AnnounceFileDrops(fl_xid(&window));
  }
  if (record->minimized) window.iconize();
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
    asked |=
        bardock::AskBackToPlace(*window, view->DockPlaceOf(*record),
                                std::max(1, Height(record->rect)), view->placeAttempts_[handle]);
  }
  XFlush(fl_display);
  if (asked) Fl::repeat_timeout(1.0, KeepBarsInPlace, data);
}

// Some window managers take a dock's layer only when they take the window on, and ignore the
// requests to change it (blackbox): a bar whose state does not say the layer asked for is
// withdrawn and mapped again, in that layer from the first.
void FltkView::CheckBarLayer(void* data) {
  auto* view = static_cast<FltkView*>(data);
  auto found = view->windows_.find(view->Bar());
  if (found == view->windows_.end() || !found->second->shown()) return;
  const wincore::WindowRecord* record = wincore::FindWindowRecord(found->first);
  Window xid = fl_xid(found->second.get());
  // A bar brought to the front for now is asked in the top layer too, once something covers it.
  bool inFront = BarInFront(xid);
  if (record == nullptr || bardock::InAskedLayer(xid, record->topmost || inFront)) return;
  if (inFront && !record->topmost && !x11wm::OthersAbove(xid)) return;
  // Not while a menu of the bar is open: its grab would end with the bar's mapping. Nor while a
  // dialog, box, browser or help is open: it keeps the layer the bar had when it opened.
  bool windowOpen = false;
  for (Fl_Window* w = Fl::first_window(); w != nullptr; w = Fl::next_window(w)) {
    windowOpen |= w != found->second.get() && w->shown() && w->visible() && !w->override();
  }
  if (modalpump::Depth() > 0 || windowOpen) {
    Fl::repeat_timeout(1.0, CheckBarLayer, data);
    return;
  }
  bardock::Withdraw(xid);
  view->barMapWaits_ = 0;
  if (!Fl::has_timeout(MapBarAgain, data)) Fl::add_timeout(0.1, MapBarAgain, data);
}

void FltkView::MapBarAgain(void* data) {
  auto* view = static_cast<FltkView*>(data);
  auto found = view->windows_.find(view->Bar());
  if (found == view->windows_.end() || !found->second->shown()) return;
  const wincore::WindowRecord* record = wincore::FindWindowRecord(found->first);
  if (record == nullptr || !record->visible) return;
  Window xid = fl_xid(found->second.get());
  // Not yet withdrawn as the server has it, or not yet let go by the window manager (a bar
  // mapped while spectrwm or a loaded openbox still takes its frame down stays unmapped):
  // looked at again a little later, for two seconds at most.
  bool unmapped = BarMapState(xid) == IsUnmapped;
  // Mapped again from elsewhere meanwhile: nothing is left to do.
  if (!unmapped && view->barMapWaits_ >= 50) return;
  if (!unmapped || (!x11wm::LetGo(xid) && view->barMapWaits_ < 20)) {
    ++view->barMapWaits_;
    Fl::repeat_timeout(0.1, MapBarAgain, data);
    return;
  }
  bardock::DockPlace place = view->DockPlaceOf(*record);
  place.topmost = place.topmost || BarInFront(xid);
  bardock::ShowAgain(*found->second, place);
}

// The bar came to the front for now, or went back: its layer is looked at soon, while the user
// still looks at it.
void FltkView::FrontChanged(void* data) {
  if (!Fl::has_timeout(CheckBarLayer, data)) Fl::add_timeout(0.2, CheckBarLayer, data);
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
  if (auto d = dialogs_.find(window); d != dialogs_.end()) return d->second->Controls();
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
  PlaceDialog(window, record.rect);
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
  ShowCoreFocus(&window);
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
      ShowCoreFocus(widget->window());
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
          static_cast<PaintedWidget*>(widget)->ShowTip(record.text);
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
      // A widget disabled or hidden drops FLTK's focus, wherever the core's went.
      if (change == wincore::Change::Enabled || change == wincore::Change::Shown) {
        ShowCoreFocus(widget->window());
      }
      break;
    case wincore::Change::Created:
    case wincore::Change::ZOrder:
    case wincore::Change::MenuBar:
    case wincore::Change::MenuOpen:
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
    if (change == wincore::Change::Moved) PlaceDialog(*d->second, record->rect);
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
      if (IsBar(*record)) bardock::SetStrut(window, DockPlaceOf(*record));
      break;
    case wincore::Change::Shown:
      Show(window, *record);
      break;
    case wincore::Change::ZOrder:
      if (window.shown()) {
        ForgetBarInFront(fl_xid(&window));
        x11wm::SetAbove(fl_xid(&window), record->topmost);
        if (IsBar(*record)) {
          KeepBarRaised(record->topmost ? fl_xid(&window) : None);
          Fl::remove_timeout(CheckBarLayer, this);
          Fl::add_timeout(1.0, CheckBarLayer, this);
        }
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
    case wincore::Change::MenuOpen:
      if (window.Menu() != nullptr) window.Menu()->redraw();
      break;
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
  if (pendingBar_ == handle) pendingBar_ = 0;
  auto found = windows_.find(handle);
  if (found != windows_.end()) {
    if (found->second->shown()) KeepBarRaised(None);
    found->second->hide();
    destroyed_.push_back(std::move(found->second));
    windows_.erase(found);
  }
}

bool FltkView::WaitForEvents(int timeoutMs) {
  if (pendingBar_ != 0) MapPendingBar();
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

BOOL FltkView::ShowHelp(HWND asking, const char*, UINT command, DWORD data) {
  if (command == HELP_QUIT) {
    help_.Hide();
  } else {
    help_.Show(asking, command, data);
  }
  return TRUE;
}

Fl_Window* FltkView::ShownDialog(HWND dialog, void* data) {
  auto* view = static_cast<FltkView*>(data);
  auto found = view->dialogs_.find(dialog);
  if (found == view->dialogs_.end() || !found->second->shown()) return nullptr;
  return found->second.get();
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
