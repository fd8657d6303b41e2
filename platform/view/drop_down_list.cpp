#include "platform/view/drop_down_list.h"

#include <FL/Fl.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/desktop/bar_monitor.h"
#include "platform/view/display_font.h"

namespace {

class OpenList;
std::unique_ptr<OpenList> open;

// FLTK's list, telling how tall its rows are and how wide its widest one is.
class RowList : public Fl_Hold_Browser {
 public:
  RowList(int x, int y, int w, int h) : Fl_Hold_Browser(x, y, w, h) {}
  int RowHeight() {
    void* first = item_first();
    return first != nullptr ? item_height(first) : textsize() + 2;
  }
  // Scrolls so that a line shows whole, at the top when it lies above the rows shown, else at
  // the bottom. Worked out from whole rows, not with FLTK's bottomline: before the list's first
  // drawing that counts a horizontal scroll bar off its height and stops a row too far.
  void ShowLine(int line) {
    int row = std::max(1, RowHeight());
    int rows = std::max(1, (h() - Fl::box_dh(box())) / row);
    if (line < topline()) {
      topline(line);
    } else if (line >= topline() + rows) {
      topline(line - rows + 1);
    }
  }
  int WidestRow() {
    int widest = 0;
    for (void* item = item_first(); item != nullptr; item = item_next(item)) {
      widest = std::max(widest, item_width(item));
    }
    return widest;
  }
};

class OpenList : public Fl_Menu_Window {
 public:
  OpenList(HWND combo, int x, int y, int w, int h)
      : Fl_Menu_Window(x, y, w, h), combo_(combo), list_(new RowList(0, 0, w, h)) {
    end();
    set_override();
    list_->box(FL_BORDER_BOX);
    list_->format_char(0);
    list_->has_scrollbar(Fl_Browser_::VERTICAL);
    list_->textfont(BarFont());
    list_->textsize(BarFontSize());
    list_->clear_visible_focus();
    list_->when(FL_WHEN_RELEASE);
    list_->callback(Chosen, this);
  }
  HWND Combo() const { return combo_; }
  // Whole rows, as many as the template's height holds (at least one, at most every entry),
  // as wide as the widest entry and the field, within the monitor.
  void Fit(int fieldX, int fieldY, int fieldW, int templateHeight, int entries) {
    const int frame = 2 * Fl::box_dy(list_->box());
    int row = std::max(1, list_->RowHeight());
    int rows = std::clamp((templateHeight - frame) / row, 1, std::max(1, entries));
    int height = rows * row + frame;
    bool scrolls = rows < entries;
    int width = list_->WidestRow() + 2 * Fl::box_dx(list_->box()) + 6 +
                (scrolls ? Fl::scrollbar_size() : 0);
    MonitorBox monitor = BarMonitor();
    width = std::clamp(width, fieldW, std::max(fieldW, monitor.width));
    int x = std::clamp(fieldX, monitor.x, std::max(monitor.x, monitor.x + monitor.width - width));
    resize(x, fieldY, width, height);
    list_->resize(0, 0, width, height);
  }
  void Fill(const wincore::ControlState& state) {
    list_->clear();
    for (const wincore::ListEntry& entry : state.entries) {
      std::string shown = entry.text;
      for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
      }
      list_->add(shown.c_str());
    }
  }
  void Highlight(int index) {
    if (index < 0) {
      list_->deselect();
      return;
    }
    list_->select(index + 1);
    list_->ShowLine(index + 1);
  }
  // A click outside the list closes it without a choice; keys are the dialog manager's.
  int handle(int event) override {
    if (event == FL_PUSH && !Fl::event_inside(0, 0, w(), h())) {
      wincore::UserDropsDown(combo_, false);
      return 1;
    }
    return Fl_Menu_Window::handle(event);
  }

 private:
  static void Chosen(Fl_Widget*, void* data) {
    auto* self = static_cast<OpenList*>(data);
    int line = self->list_->value();
    HWND combo = self->combo_;
    if (line <= 0) return;
    wincore::UserClicksEntry(combo, line - 1);
    wincore::UserDropsDown(combo, false);
  }
  HWND combo_;
  RowList* list_;
};

void Close() {
  if (!open) return;
  if (Fl::grab() == open.get()) Fl::grab(nullptr);
  open->hide();
  // The list may be inside its own callback: it goes once FLTK is done with it.
  Fl::delete_widget(open.release());
}

}  // namespace

void ShowDropDown(Fl_Widget* field, const wincore::WindowRecord& combo) {
  if (!combo.control.dropped) {
    if (open && open->Combo() == combo.handle) Close();
    return;
  }
  Close();
  Fl_Window* dialog = field->window();
  if (dialog == nullptr || !dialog->shown()) return;
  // The template's height is the whole control's: the closed field and the opened list below.
  int height = (combo.rect.bottom - combo.rect.top) - field->h();
  int x = dialog->x() + field->x(), y = dialog->y() + field->y() + field->h();
  open = std::make_unique<OpenList>(combo.handle, x, y, field->w(), std::max(height, 1));
  open->Fill(combo.control);
  open->Fit(x, y, field->w(), height, int(combo.control.entries.size()));
  // Scrolled to the highlight only once the list has its height of whole rows: scrolled before,
  // it would stop part of a row off.
  open->Highlight(combo.control.highlight);
  open->show();
  Fl::grab(open.get());
}

void ShowDropDownHighlight(const wincore::WindowRecord& combo) {
  if (open && open->Combo() == combo.handle) open->Highlight(combo.control.highlight);
}

HWND DropDownComboOf(Fl_Window* window) {
  return open && window == open.get() ? open->Combo() : HWND(0);
}

void CloseDropDownOf(HWND combo) {
  if (open && open->Combo() == combo) Close();
}
