/*
 * Builds an FLTK widget for a control record of the core and later copies the record's state into
 * it. MakeControlWidget chooses the widget by window class and stores the control's handle in its
 * user data; SyncControlWidget then fills in text, entries, check, enabled state and visibility.
 * Input runs the other way: focus events and callbacks read the handle back and report to the core
 * through the wincore::User calls. The core's record decides what is shown, so a refused edit or a
 * click is followed by a copy back from it.
 */
#include "platform/fltk/control_widgets.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_draw.H>

#include <cctype>
#include <deque>
#include <string>
#include <vector>

#include "platform/fltk/display_font.h"
#include "platform/fltk/label_text.h"
#include "platform/win/dialogs.h"

namespace {

// The inverse of the cast at the end of MakeControlWidget. The widgets' callbacks are set without
// a user data argument, which would overwrite the handle.
HWND HandleOf(Fl_Widget* widget) {
  return HWND(reinterpret_cast<std::uintptr_t>(widget->user_data()));
}

std::string UpperClass(const wincore::WindowRecord& r) {
  // Class names are compared without regard to case, so "Edit" and "EDIT" give the same widget.
  // The cast to unsigned char is needed because toupper is undefined for negative values.
  std::string name = r.className;
  for (char& c : name) c = char(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// Bytes below a blank are shown as blanks: list lines carry raw bytes past their visible text.
std::string Printable(const std::string& text) {
  std::string shown = text;
  for (char& c : shown) {
    // The comparison is unsigned so that bytes from 0x80 up, as in UTF-8 text, are kept; as signed
    // chars they would count as below 0x20.
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  return shown;
}

class EditWidget : public Fl_Input {
 public:
  EditWidget(int x, int y, int w, int h) : Fl_Input(x, y, w, h) {
    // The callback runs on each change of the text, so the core can refuse an edit as it is typed.
    when(FL_WHEN_CHANGED);
    callback(Changed);
  }
  int handle(int event) override {
    if (event == FL_FOCUS) wincore::UserFocuses(HandleOf(this));
    return Fl_Input::handle(event);
  }
  // FLTK greys a disabled field's text to 128 on 212 (2.7 : 1), too faint to read the time
  // and date by: a disabled field keeps FLTK's greyed background, its text is a dark grey
  // (6.5 : 1 on that background).
  void draw() override {
    // With the INACTIVE flag cleared, Fl_Input draws in the colours set here instead of greying
    // them itself. Flag and colours are put back afterwards. The flag is changed directly because
    // activate() would also send an event and ask for another redraw.
    if (active()) return Fl_Input::draw();
    const Fl_Color background = color(), text = textcolor();
    color(fl_inactive(background));
    textcolor(DisabledText);
    clear_flag(INACTIVE);
    Fl_Input::draw();
    set_flag(INACTIVE);
    color(background);
    textcolor(text);
  }

 private:
  // The zero low byte marks an RGB value; a colour map index would stand there instead.
  static constexpr Fl_Color DisabledText = 0x44444400;  // RGB 68, 68, 68

  static void Changed(Fl_Widget* widget, void*) {
    auto* edit = static_cast<EditWidget*>(widget);
    HWND handle = HandleOf(edit);
    std::string typed = edit->value();
    if (!wincore::UserEditsText(handle, typed)) {
      // Refused: the field keeps what the core holds.
      if (const wincore::WindowRecord* r = wincore::FindWindowRecord(handle)) {
        // The cursor is read before value() moves it, and is held within the restored text: if the
        // core holds 5 bytes and a sixth was typed at the end, the cursor goes from 6 back to 5.
        int at = std::min(edit->position(), int(r->text.size()));
        edit->value(r->text.c_str());
        edit->position(at);
      }
    }
  }
};

void Clicked(Fl_Widget* widget, void*) {
  HWND handle = HandleOf(widget);
  wincore::UserClicks(handle);
  // FLTK toggled the button itself; show the core's check instead.
  if (const wincore::WindowRecord* r = wincore::FindWindowRecord(handle)) {
    // The record is looked up after the click, so this is the check as the click left it. Any
    // check but 0 shows as set.
    if (auto* button = dynamic_cast<Fl_Button*>(widget)) button->value(r->control.check != 0);
  }
}

class ListWidget : public Fl_Hold_Browser {
 public:
  ListWidget(int x, int y, int w, int h) : Fl_Hold_Browser(x, y, w, h) {
    // Without this, FLTK would take an '@' in an entry as the start of a format code.
    format_char(0);
    has_scrollbar(VERTICAL);
    callback(Selected);
    when(FL_WHEN_CHANGED);
  }
  int handle(int event) override {
    if (event == FL_FOCUS) wincore::UserFocuses(HandleOf(this));
    return Fl_Hold_Browser::handle(event);
  }
  void Show(const wincore::ControlState& state) {
    clear();
    for (const wincore::ListEntry& entry : state.entries) add(Printable(entry.text).c_str());
    if (state.selection >= 0) select(state.selection + 1);
  }

 private:
  static void Selected(Fl_Widget* widget, void*) {
    auto* list = static_cast<ListWidget*>(widget);
    if (list->value() > 0) wincore::UserSelects(HandleOf(list), list->value() - 1);
  }
};

class ComboWidget : public Fl_Choice {
 public:
  ComboWidget(int x, int y, int w, int h) : Fl_Choice(x, y, w, h) { callback(Selected); }
  int handle(int event) override {
    if (event == FL_FOCUS) wincore::UserFocuses(HandleOf(this));
    return Fl_Choice::handle(event);
  }
  void Show(const wincore::ControlState& state) {
    labels_.clear();
    items_.clear();
    for (const wincore::ListEntry& entry : state.entries) {
      labels_.push_back(PlainLabel(Printable(entry.text).c_str()));
      Fl_Menu_Item item{};
      item.text = labels_.back().c_str();
      item.labelfont_ = BarFont();
      item.labelsize_ = BarFontSize();
      item.labelcolor_ = FL_FOREGROUND_COLOR;
      items_.push_back(item);
    }
    // An item with null text ends an FLTK menu, also when there are no entries.
    items_.push_back(Fl_Menu_Item{});
    // The menu keeps this pointer and makes no copy, so it is set only once items_ has stopped
    // growing, and items_ must live on unchanged until the next Show.
    menu(items_.data());
    if (state.selection >= 0) {
      value(state.selection);
    } else {
      // No selection shows an empty field.
      Fl_Menu_::value(static_cast<const Fl_Menu_Item*>(nullptr));
    }
    redraw();
  }

 private:
  static void Selected(Fl_Widget* widget, void*) {
    auto* combo = static_cast<ComboWidget*>(widget);
    wincore::UserSelects(HandleOf(combo), combo->value());
  }
  // The menu items point into these strings. A deque leaves its elements in place when it grows at
  // the end; a vector would move them, and pointers to short strings would dangle.
  std::deque<std::string> labels_;
  std::vector<Fl_Menu_Item> items_;
};

// A group box: an engraved frame with its caption on the top line.
class GroupFrame : public Fl_Box {
 public:
  GroupFrame(int x, int y, int w, int h) : Fl_Box(x, y, w, h) {}
  void draw() override {
    fl_font(labelfont(), labelsize());
    // The frame starts half a line down, so its top edge runs through the middle of the caption.
    // With a line height of 16 and a box 100 high, it starts 8 below the top and is 92 high.
    int half = fl_height() / 2;
    fl_draw_box(FL_ENGRAVED_FRAME, x(), y() + half, w(), h() - half, color());
    if (label() != nullptr && *label() != '\0') {
      // The patch hides the frame's edge behind the caption with 2 pixels to spare on either side:
      // it starts at 6 and the text at 8.
      int textW = int(fl_width(label())) + 4;
      fl_color(FL_BACKGROUND_COLOR);
      fl_rectf(x() + 6, y(), textW, fl_height());
      fl_color(active_r() ? labelcolor() : fl_inactive(labelcolor()));
      fl_draw(label(), x() + 8, y() + fl_height() - fl_descent());
    }
  }
};

// The default button: a push button in a dark frame, which Return presses while it is enabled.
class DefaultButton : public Fl_Button {
 public:
  DefaultButton(int x, int y, int w, int h) : Fl_Button(x, y, w, h) {}
  void draw() override {
    Fl_Button::draw();
    fl_color(active_r() ? FL_FOREGROUND_COLOR : fl_inactive(FL_FOREGROUND_COLOR));
    // Drawn after the button, over its outermost pixels, so the frame adds nothing to the size.
    fl_rect(x(), y(), w(), h());
  }
};

// The automatic and plain variants share a widget, because Clicked takes the check from the core
// in either case.
Fl_Widget* MakeButton(DWORD type, int x, int y, int w, int h) {
  switch (type) {
    case BS_DEFPUSHBUTTON:
      return new DefaultButton(x, y, w, h);
    case BS_AUTORADIOBUTTON:
    case BS_RADIOBUTTON:
      return new Fl_Round_Button(x, y, w, h);
    case BS_AUTOCHECKBOX:
    case BS_CHECKBOX:
      return new Fl_Check_Button(x, y, w, h);
    case BS_GROUPBOX:
      return new GroupFrame(x, y, w, h);
    default:
      return new Fl_Button(x, y, w, h);
  }
}

Fl_Widget* MakeStatic(DWORD style, int x, int y, int w, int h) {
  auto* box = new Fl_Box(x, y, w, h);
  switch (style & SS_TYPEMASK) {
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
  // fl_height() measures the current font, so the font is set first. With a line height of 16, a
  // template height of 80 becomes 24, while one of 12 stays 12.
  fl_font(BarFont(), BarFontSize());
  return std::min(h, fl_height() + 8);
}

}  // namespace

// The record gives only the size; the caller gives the position. Text, entries and state stay
// unset until SyncControlWidget runs.
Fl_Widget* MakeControlWidget(const wincore::WindowRecord& control, int x, int y) {
  int w = control.rect.right - control.rect.left;
  int h = control.rect.bottom - control.rect.top;
  std::string cls = UpperClass(control);
  Fl_Widget* widget = nullptr;
  if (cls == "EDIT") {
    widget = new EditWidget(x, y, w, h);
  } else if (cls == "BUTTON") {
    widget = MakeButton(control.style & BS_TYPEMASK, x, y, w, h);
    // A group box has the class BUTTON too, but is only a frame and reports no clicks.
    if ((control.style & BS_TYPEMASK) != BS_GROUPBOX) widget->callback(Clicked);
  } else if (cls == "LISTBOX") {
    widget = new ListWidget(x, y, w, h);
  } else if (cls == "COMBOBOX") {
    widget = new ComboWidget(x, y, w, ClosedHeight(h));
  } else {
    widget = MakeStatic(control.style, x, y, w, h);
  }
  widget->user_data(reinterpret_cast<void*>(std::uintptr_t(control.handle)));
  widget->labelfont(BarFont());
  widget->labelsize(BarFontSize());
  // The label font does not reach the text inside fields, lists and menus, which have their own
  // font settings.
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
  // Only tab stops take the focus from the keyboard.
  if ((control.style & WS_TABSTOP) == 0) widget->clear_visible_focus();
  return widget;
}

// The record must be of the control the widget was made for: the class name alone chooses the
// casts, and they are not checked.
void SyncControlWidget(Fl_Widget* widget, const wincore::WindowRecord& control) {
  std::string cls = UpperClass(control);
  if (cls == "EDIT") {
    auto* edit = static_cast<Fl_Input*>(widget);
    // Setting the same text again would move the cursor while the user types, so only a difference
    // is written.
    if (control.text != edit->value()) edit->value(control.text.c_str());
    edit->maximum_size(control.control.textLimit);
  } else if (cls == "LISTBOX") {
    static_cast<ListWidget*>(widget)->Show(control.control);
  } else if (cls == "COMBOBOX") {
    static_cast<ComboWidget*>(widget)->Show(control.control);
  } else {
    // Buttons underline their mnemonic; statics show '&' as it stands.
    bool button = cls == "BUTTON" && (control.style & BS_TYPEMASK) != BS_GROUPBOX;
    // The label strings are temporaries that end with this statement, so the widget must take a
    // copy.
    widget->copy_label(button ? MenuLabel(control.text.c_str()).c_str()
                              : PlainLabel(control.text.c_str()).c_str());
    if (auto* b = dynamic_cast<Fl_Button*>(widget)) b->value(control.control.check != 0);
  }
  if (control.enabled) {
    widget->activate();
  } else {
    widget->deactivate();
  }
  if (control.visible) {
    widget->show();
  } else {
    widget->hide();
  }
  widget->redraw();
}
