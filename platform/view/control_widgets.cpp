#include "platform/view/control_widgets.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_ask.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cctype>
#include <deque>
#include <string>
#include <vector>

#include "platform/view/display_font.h"
#include "platform/view/label_text.h"
#include "platform/view/middle_ellipsis.h"
#include "platform/view/shaped_input.h"
#include "platform/win/dialogs.h"

namespace {

HWND HandleOf(Fl_Widget* widget) {
  return HWND(reinterpret_cast<std::uintptr_t>(widget->user_data()));
}

std::string UpperClass(const wincore::WindowRecord& r) {
  std::string name = r.className;
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// Bytes below a blank are shown as blanks: list lines carry raw bytes past their visible text.
std::string Printable(const std::string& text) {
  std::string shown = text;
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return shown;
}

class EditWidget : public ShapedInput {
 public:
  EditWidget(int x, int y, int w, int h) : ShapedInput(x, y, w, h) {
    when(FL_WHEN_CHANGED);
    callback(Changed);
  }
  int handle(int event) override {
    if (event == FL_PUSH) wincore::UserFocuses(HandleOf(this));
    int used = ShapedInput::handle(event);
    // Keys and the mouse move the caret in the widget; the core holds where it stands.
    switch (event) {
      case FL_KEYBOARD:
      case FL_PUSH:
      case FL_DRAG:
      case FL_RELEASE:
        wincore::UserSelectsText(HandleOf(this), mark(), position());
        break;
      default:
        break;
    }
    return used;
  }
  // The core's caret and selection, shown.
  void ShowSelection(const wincore::ControlState& state) {
    if (position() != state.selectedTo || mark() != state.selectedFrom) {
      position(state.selectedTo, state.selectedFrom);
    }
  }
  // FLTK greys a disabled field's text to 128 on 212 (2.7 : 1), too faint to read the time
  // and date by: a disabled field keeps FLTK's greyed background, its text is a dark grey
  // (6.5 : 1 on that background).
  void draw() override {
    if (active()) return ShapedInput::draw();
    const Fl_Color background = color(), text = textcolor();
    color(fl_inactive(background));
    textcolor(DisabledText);
    clear_flag(INACTIVE);
    ShapedInput::draw();
    set_flag(INACTIVE);
    color(background);
    textcolor(text);
  }

 private:
  static constexpr Fl_Color DisabledText = 0x44444400;  // RGB 68, 68, 68

  static void Changed(Fl_Widget* widget, void*) {
    auto* edit = static_cast<EditWidget*>(widget);
    HWND handle = HandleOf(edit);
    bool taken = wincore::UserEditsText(handle, edit->value(), edit->position());
    // The field shows what the core kept of it, the caret where the core put it (after the
    // part of the insertion that fitted), and the user hears when the rest did not fit.
    if (const wincore::WindowRecord* r = wincore::FindWindowRecord(handle)) {
      if (r->text != edit->value()) edit->value(r->text.c_str());
      edit->ShowSelection(r->control);
    }
    if (!taken) fl_beep();
  }
};

void Clicked(Fl_Widget* widget, void*) {
  HWND handle = HandleOf(widget);
  wincore::UserClicks(handle);
  // FLTK toggled the button itself; show the core's check instead.
  if (const wincore::WindowRecord* r = wincore::FindWindowRecord(handle)) {
    if (auto* button = dynamic_cast<Fl_Button*>(widget)) button->value(r->control.check != 0);
  }
}

class ListWidget : public Fl_Hold_Browser {
 public:
  ListWidget(int x, int y, int w, int h) : Fl_Hold_Browser(x, y, w, h) {
    format_char(0);
    has_scrollbar(VERTICAL);
    callback(Selected);
    when(FL_WHEN_CHANGED);
  }
  // A click gives the list the focus first, then its entry; keys come through the core.
  int handle(int event) override {
    if (event == FL_PUSH) wincore::UserFocuses(HandleOf(this));
    if (event == FL_KEYBOARD || event == FL_SHORTCUT) return 0;
    return Fl_Hold_Browser::handle(event);
  }
  // With no entry selected FLTK draws no focus mark: the list then shows it round its first
  // line, where the arrows start.
  void draw() override {
    Fl_Hold_Browser::draw();
    if (Fl::focus() != this || value() > 0 || !Fl::visible_focus()) return;
    int X, Y, W, H;
    bbox(X, Y, W, H);
    fl_font(textfont(), textsize());
    draw_focus(FL_NO_BOX, X, Y, W, std::min(H, fl_height() + 2));
  }
  void Fill(const wincore::ControlState& state) {
    clear();
    for (const wincore::ListEntry& entry : state.entries) add(Printable(entry.text).c_str());
    ShowSelection(state.selection);
  }
  void ShowSelection(int selection) {
    if (selection < 0) {
      deselect();
      return;
    }
    select(selection + 1);
    // Only as far as it takes to see the entry: the list does not jump.
    if (selection + 1 < topline()) topline(selection + 1);
    if (!displayed(selection + 1)) bottomline(selection + 1);
  }

 private:
  static void Selected(Fl_Widget* widget, void*) {
    auto* list = static_cast<ListWidget*>(widget);
    if (list->value() > 0) wincore::UserSelects(HandleOf(list), list->value() - 1);
  }
};

class ComboWidget : public Fl_Choice {
 public:
  ComboWidget(int x, int y, int w, int h) : Fl_Choice(x, y, w, h) {}
  // A click opens or closes the list through the core, which shows it; FLTK's own menu never
  // opens, and keys come through the core too.
  int handle(int event) override {
    switch (event) {
      case FL_PUSH: {
        const wincore::WindowRecord* r = wincore::FindWindowRecord(HandleOf(this));
        if (r != nullptr) wincore::UserDropsDown(r->handle, !r->control.dropped);
        return 1;
      }
      case FL_KEYBOARD:
      case FL_SHORTCUT:
        return 0;
      case FL_FOCUS:
      case FL_UNFOCUS:
        redraw();
        return 1;
      default:
        return Fl_Choice::handle(event);
    }
  }
  void ShowSelection(int selection) {
    if (selection >= 0 && selection < size() - 1) {
      value(selection);
    } else {
      // No selection shows an empty field.
      Fl_Menu_::value(static_cast<const Fl_Menu_Item*>(nullptr));
    }
    redraw();
  }
  void Fill(const wincore::ControlState& state) {
    labels_.clear();
    texts_.clear();
    items_.clear();
    for (const wincore::ListEntry& entry : state.entries) {
      texts_.push_back(Printable(entry.text));
      labels_.push_back(PlainLabel(texts_.back().c_str()));
      Fl_Menu_Item item{};
      item.text = labels_.back().c_str();
      item.labelfont_ = BarFont();
      item.labelsize_ = BarFontSize();
      item.labelcolor_ = FL_FOREGROUND_COLOR;
      items_.push_back(item);
    }
    items_.push_back(Fl_Menu_Item{});
    menu(items_.data());
    ShowSelection(state.selection);
  }
  // A title too long for the field is shown with its start and its end, the middle left out:
  // titles that differ only at their end stay apart.
  void draw() override {
    const Fl_Menu_Item* shown = mvalue();
    int at = shown != nullptr ? int(shown - items_.data()) : -1;
    if (at < 0 || at >= int(labels_.size())) return Fl_Choice::draw();
    int dx = Fl::box_dx(box()), dy = Fl::box_dy(box());
    int arrow = std::min(20, h() - 2 * dy);
    int room = w() - arrow - 2 * dx - 6;
    fl_font(items_[at].labelfont_, items_[at].labelsize_);
    // Shortened as it shows, then marked up: a doubled '&' or '@' is never cut in two.
    std::string fitted = PlainLabel(MiddleEllipsis(texts_[at], room, [](const std::string& text) {
                                      return int(fl_width(text.c_str(), int(text.size())));
                                    }).c_str());
    items_[at].text = fitted.c_str();
    Fl_Choice::draw();
    items_[at].text = labels_[at].c_str();
  }

 private:
  std::deque<std::string> labels_;
  std::vector<std::string> texts_;  // the entries as they show, before FLTK's markup
  std::vector<Fl_Menu_Item> items_;
};

// A group box: an engraved frame with its caption on the top line.
class GroupFrame : public Fl_Box {
 public:
  GroupFrame(int x, int y, int w, int h) : Fl_Box(x, y, w, h) {}
  void draw() override {
    fl_font(labelfont(), labelsize());
    int half = fl_height() / 2;
    fl_draw_box(FL_ENGRAVED_FRAME, x(), y() + half, w(), h() - half, color());
    if (label() != nullptr && *label() != '\0') {
      int textW = int(fl_width(label())) + 4;
      fl_color(FL_BACKGROUND_COLOR);
      fl_rectf(x() + 6, y(), textW, fl_height());
      fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
      fl_draw(label(), x() + 8, y() + fl_height() - fl_descent());
    }
  }
};

// A push button; the one the core names the default one (its style says so) has a dark frame:
// the button Return presses.
class PushButton : public Fl_Button {
 public:
  PushButton(int x, int y, int w, int h) : Fl_Button(x, y, w, h) {}
  int handle(int event) override {
    if (event == FL_PUSH) wincore::UserFocuses(HandleOf(this));
    // Space and shortcuts are the core's.
    if (event == FL_KEYBOARD || event == FL_SHORTCUT || event == FL_KEYUP) return 0;
    return Fl_Button::handle(event);
  }
  void draw() override {
    // The button's box leaves its corners undrawn: the frame's corners, once drawn there, stay
    // when the frame moves to another button unless the ground is laid first.
    if (Fl_Group* ground = parent()) fl_rectf(x(), y(), w(), h(), ground->color());
    Fl_Button::draw();
    const wincore::WindowRecord* r = wincore::FindWindowRecord(HandleOf(this));
    if (r == nullptr || (r->style & BS_TYPEMASK) != BS_DEFPUSHBUTTON) return;
    fl_color(active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR));
    fl_rect(x(), y(), w(), h());
  }
};

// Check boxes and radio buttons take the focus on a click, as push buttons do.
template <typename Button>
class StateButton : public Button {
 public:
  StateButton(int x, int y, int w, int h) : Button(x, y, w, h) {}
  int handle(int event) override {
    if (event == FL_PUSH) wincore::UserFocuses(HandleOf(this));
    if (event == FL_KEYBOARD || event == FL_SHORTCUT || event == FL_KEYUP) return 0;
    return Button::handle(event);
  }
};

// A static text: its '&' marks the mnemonic of the control after it, unless it shows its text
// as it stands (a message box's).
class StaticText : public Fl_Box {
 public:
  StaticText(int x, int y, int w, int h, bool mnemonic) : Fl_Box(x, y, w, h) {
    if (mnemonic) set_flag(SHORTCUT_LABEL);
  }
};

// A message box's icon: its mark in a round frame.
class IconMark : public Fl_Box {
 public:
  IconMark(int x, int y, int w, int h, char mark) : Fl_Box(FL_ROUND_UP_BOX, x, y, w, h, nullptr) {
    text_[0] = mark;
    label(text_);
    labelfont(FL_TIMES_BOLD);
    labelsize(h * 3 / 4);
    labelcolor(mark == 'X' ? FL_RED : mark == '!' ? FL_DARK_YELLOW : FL_BLUE);
    color(FL_WHITE);
  }
  void draw() override {
    // Drawn once at its size: the label size given at creation is the dialog font's otherwise.
    labelsize(h() * 3 / 4);
    labelfont(FL_TIMES_BOLD);
    Fl_Box::draw();
  }

 private:
  char text_[2] = {0, 0};
};

Fl_Widget* MakeButton(DWORD type, int x, int y, int w, int h) {
  switch (type) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      return new PushButton(x, y, w, h);
    case BS_AUTORADIOBUTTON:
    case BS_RADIOBUTTON:
      return new StateButton<Fl_Round_Button>(x, y, w, h);
    case BS_AUTOCHECKBOX:
    case BS_CHECKBOX:
      return new StateButton<Fl_Check_Button>(x, y, w, h);
    case BS_GROUPBOX:
      return new GroupFrame(x, y, w, h);
    default:
      return new PushButton(x, y, w, h);
  }
}

Fl_Widget* MakeStatic(const wincore::WindowRecord& control, int x, int y, int w, int h) {
  if (control.control.iconMark != 0) return new IconMark(x, y, w, h, control.control.iconMark);
  auto* box = new StaticText(x, y, w, h, !control.control.noPrefix);
  // A box's text may hold several lines, from the top.
  if (control.control.noPrefix) {
    box->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE);
    return box;
  }
  switch (control.style & SS_TYPEMASK) {
    case SS_BLACKFRAME:
      box->box(FL_BORDER_FRAME);
      box->color(FL_BLACK);
      break;
    // Texts may run past their box: this font is wider than the one the templates were laid
    // out for.
    case SS_CENTER:
      box->align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE);
      break;
    case SS_RIGHT:
      box->align(FL_ALIGN_RIGHT | FL_ALIGN_INSIDE);
      break;
    default:
      box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
      break;
  }
  return box;
}

// A drop-down list is as tall as one line; the template's height is the opened list's.
int ClosedHeight(int h) {
  fl_font(BarFont(), BarFontSize());
  return std::min(h, fl_height() + 8);
}

}  // namespace

Fl_Widget* MakeControlWidget(const wincore::WindowRecord& control, int x, int y) {
  int w = control.rect.right - control.rect.left;
  int h = control.rect.bottom - control.rect.top;
  std::string cls = UpperClass(control);
  Fl_Widget* widget = nullptr;
  if (cls == "EDIT") {
    widget = new EditWidget(x, y, w, h);
  } else if (cls == "BUTTON") {
    widget = MakeButton(control.style & BS_TYPEMASK, x, y, w, h);
    if ((control.style & BS_TYPEMASK) != BS_GROUPBOX) widget->callback(Clicked);
  } else if (cls == "LISTBOX") {
    widget = new ListWidget(x, y, w, h);
  } else if (cls == "COMBOBOX") {
    widget = new ComboWidget(x, y, w, ClosedHeight(h));
  } else {
    widget = MakeStatic(control, x, y, w, h);
  }
  widget->user_data(reinterpret_cast<void*>(std::uintptr_t(control.handle)));
  widget->labelfont(BarFont());
  widget->labelsize(BarFontSize());
  if (auto* input = dynamic_cast<Fl_Input_*>(widget)) {
    input->textfont(BarFont());
    input->textsize(BarFontSize());
  }
  if (auto* browser = dynamic_cast<Fl_Browser_*>(widget)) {
    browser->textfont(BarFont());
    browser->textsize(BarFontSize());
  }
  if (auto* menu = dynamic_cast<Fl_Menu_*>(widget)) {
    menu->textfont(BarFont());
    menu->textsize(BarFontSize());
  }
  // Every control that takes the focus shows it, tab stop or not: the dialog manager decides
  // which gets it (a list without a tab stop is reached with the arrows), FLTK never does.
  return widget;
}

namespace {

void ShowText(Fl_Widget* widget, const wincore::WindowRecord& control, const std::string& cls) {
  if (cls == "EDIT") {
    auto* edit = static_cast<EditWidget*>(widget);
    // FLTK puts its caret after a new value; the core's stays where the core has it.
    if (control.text != edit->value()) edit->value(control.text.c_str());
    edit->ShowSelection(control.control);
    // The core holds the limit: a paste past it keeps what fits, and the user hears of it.
  } else if (cls == "BUTTON" || cls == "STATIC") {
    // Buttons and statics underline their mnemonic; a box's text shows '&' as it stands.
    bool literal = control.control.noPrefix || control.control.iconMark != 0 ||
                   (cls == "BUTTON" && (control.style & BS_TYPEMASK) == BS_GROUPBOX);
    if (control.control.iconMark != 0) return;
    widget->copy_label(literal ? SymbolFreeLabel(control.text.c_str()).c_str()
                               : MenuLabel(control.text.c_str()).c_str());
  }
}

void ShowCheck(Fl_Widget* widget, const wincore::WindowRecord& control) {
  if (auto* b = dynamic_cast<Fl_Button*>(widget)) b->value(control.control.check != 0);
}

void ShowEnabled(Fl_Widget* widget, const wincore::WindowRecord& control) {
  if (control.enabled) {
    widget->activate();
  } else {
    widget->deactivate();
  }
}

void ShowVisible(Fl_Widget* widget, const wincore::WindowRecord& control) {
  if (control.visible) {
    widget->show();
  } else {
    widget->hide();
  }
}

}  // namespace

void SyncControlWidget(Fl_Widget* widget, const wincore::WindowRecord& control) {
  std::string cls = UpperClass(control);
  ShowText(widget, control, cls);
  ShowCheck(widget, control);
  if (cls == "LISTBOX") static_cast<ListWidget*>(widget)->Fill(control.control);
  if (cls == "COMBOBOX") static_cast<ComboWidget*>(widget)->Fill(control.control);
  ShowEnabled(widget, control);
  ShowVisible(widget, control);
  widget->redraw();
}

void ShowControlChange(Fl_Widget* widget, const wincore::WindowRecord& control,
                       wincore::Change change) {
  std::string cls = UpperClass(control);
  switch (change) {
    case wincore::Change::Text:
      ShowText(widget, control, cls);
      break;
    case wincore::Change::Check:
      ShowCheck(widget, control);
      break;
    case wincore::Change::Entries:
      if (cls == "LISTBOX") static_cast<ListWidget*>(widget)->Fill(control.control);
      if (cls == "COMBOBOX") static_cast<ComboWidget*>(widget)->Fill(control.control);
      break;
    case wincore::Change::Selection:
      if (cls == "LISTBOX")
        static_cast<ListWidget*>(widget)->ShowSelection(control.control.selection);
      if (cls == "COMBOBOX") {
        static_cast<ComboWidget*>(widget)->ShowSelection(control.control.selection);
      }
      if (cls == "EDIT") static_cast<EditWidget*>(widget)->ShowSelection(control.control);
      break;
    case wincore::Change::Enabled:
      ShowEnabled(widget, control);
      break;
    case wincore::Change::Shown:
      ShowVisible(widget, control);
      break;
    default:
      break;
  }
  widget->redraw();
}
