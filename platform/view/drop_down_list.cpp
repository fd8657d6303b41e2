#include "platform/view/drop_down_list.h"

#include <FL/Fl.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Menu_Window.H>
#include <FL/fl_draw.H>

#include <memory>
#include <string>

#include "platform/view/display_font.h"

namespace {

class OpenList;
std::unique_ptr<OpenList> open;

class OpenList : public Fl_Menu_Window {
 public:
  OpenList(HWND combo, int x, int y, int w, int h)
      : Fl_Menu_Window(x, y, w, h), combo_(combo), list_(new Fl_Hold_Browser(0, 0, w, h)) {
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
  void Fill(const wincore::ControlState& state) {
    list_->clear();
    for (const wincore::ListEntry& entry : state.entries) {
      std::string shown = entry.text;
      for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
      }
      list_->add(shown.c_str());
    }
    Highlight(state.highlight);
  }
  void Highlight(int index) {
    if (index < 0) {
      list_->deselect();
      return;
    }
    list_->select(index + 1);
    if (!list_->displayed(index + 1)) {
      if (index + 1 < list_->topline()) {
        list_->topline(index + 1);
      } else {
        list_->bottomline(index + 1);
      }
    }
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
  Fl_Hold_Browser* list_;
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
  fl_font(BarFont(), BarFontSize());
  height = std::max(height, fl_height() + 6);
  open = std::make_unique<OpenList>(combo.handle, dialog->x() + field->x(),
                                    dialog->y() + field->y() + field->h(), field->w(), height);
  open->Fill(combo.control);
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
