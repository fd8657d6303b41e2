// The message box of kvconv, which has no window core: a small modal FLTK window when a display
// can be reached, and otherwise the caption and the text on standard output, answered as if the
// first button had been pressed.
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/win/user.h"

namespace {

struct ButtonSpec {
  const char* label;
  int id;
};

// The order matters: the first button becomes the Return button and is also the answer when nobody
// can press one. Slots from count on are empty.
struct ButtonSet {
  ButtonSpec buttons[3];
  int count;
  int closeId;  // answer to the window's close button and Escape; 0 when they do nothing
};

ButtonSet ButtonsOf(UINT style) {
  // The mask strips the icon and other style bits; a type not listed here gets a single OK.
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {{{"OK", IDOK}, {"Cancel", IDCANCEL}}, 2, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {{{"&Abort", IDABORT}, {"&Retry", IDRETRY}, {"&Ignore", IDIGNORE}}, 3, 0};
    case MB_YESNOCANCEL:
      return {{{"&Yes", IDYES}, {"&No", IDNO}, {"Cancel", IDCANCEL}}, 3, IDCANCEL};
    case MB_YESNO:
      return {{{"&Yes", IDYES}, {"&No", IDNO}}, 2, 0};
    case MB_RETRYCANCEL:
      return {{{"&Retry", IDRETRY}, {"Cancel", IDCANCEL}}, 2, IDCANCEL};
    default:
      return {{{"OK", IDOK}}, 1, IDOK};
  }
}

// MB_YESNO is thus answered with IDYES and MB_ABORTRETRYIGNORE with IDABORT.
int PrintInstead(LPCSTR text, LPCSTR caption, UINT style) {
  std::printf("%s\n%s\n", caption, text);
  std::fflush(stdout);
  return ButtonsOf(style).buttons[0].id;
}

// FLTK 1.3 does not scale by itself: the font follows the display's Xft.dpi.
int FontSizeFor(Display* display) {
  constexpr int BaseSize = 14;
  const char* dpiText = XGetDefault(display, "Xft", "dpi");
  double dpi = dpiText != nullptr ? std::atof(dpiText) : 96.0;
  // Text is never made smaller than the base size, and a setting that is not a number reads as 0
  // and ends here too.
  if (dpi <= 96.0) return BaseSize;
  // At 144 dpi this gives int(21.5) = 21; from 384 dpi on it stays at 56.
  return std::min(int(BaseSize * dpi / 96.0 + 0.5), 4 * BaseSize);
}

// The text as written: no '@' symbols, no '&' shortcuts.
class MessageText : public Fl_Widget {
 public:
  // Keeps the pointer, not a copy, so the text must outlive the widget.
  MessageText(int x, int y, int w, int h, const char* text, int size)
      : Fl_Widget(x, y, w, h), text_(text), size_(size) {}

  void draw() override {
    fl_font(FL_HELVETICA, size_);
    fl_color(FL_FOREGROUND_COLOR);
    fl_draw(text_, x(), y(), w(), h(), FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE, nullptr, 0);
  }

 private:
  const char* text_;
  int size_;
};

// An id of 0 means that no button has answered yet.
struct Answer {
  int id = 0;
  Fl_Window* window = nullptr;
};

// An FLTK callback receives a single pointer, so this pairs the shared answer with the id of one
// button.
struct ButtonAnswer {
  Answer* answer;
  int id;
};

void OnButton(Fl_Widget*, void* data) {
  auto* pressed = static_cast<ButtonAnswer*>(data);
  pressed->answer->id = pressed->id;
  // Hiding the window is what ends the wait loop in ShowWithFltk.
  pressed->answer->window->hide();
}

struct CloseAnswer {
  Answer* answer;
  int closeId;
};

void OnClose(Fl_Widget*, void* data) {
  auto* close = static_cast<CloseAnswer*>(data);
  // FLTK calls this instead of hiding the window itself, so returning here leaves the box open
  // until a button is pressed.
  if (close->closeId == 0) return;
  close->answer->id = close->closeId;
  close->answer->window->hide();
}

int ShowWithFltk(Display* display, LPCSTR text, LPCSTR caption, UINT style) {
  fl_open_display(display);
  Fl::scheme("gtk+");

  const int size = FontSizeFor(display);
  const int margin = size;
  const int buttonW = size * 6;
  const int buttonH = size * 2;
  const ButtonSet set = ButtonsOf(style);

  // fl_measure uses the current font, so this must be the font MessageText draws with. The width
  // of 0 passed in means no wrapping: only line breaks in the text start new lines.
  fl_font(FL_HELVETICA, size);
  int textW = 0;
  int textH = 0;
  fl_measure(text, textW, textH, 0);
  // Three buttons at size 14 take 3 * 84 + 2 * 7 = 266 pixels, which makes the window at least 294
  // wide; the floor of size * 18 is 252.
  const int buttonsW = set.count * buttonW + (set.count - 1) * (margin / 2);
  const int w = std::max({textW + 2 * margin, buttonsW + 2 * margin, size * 18});
  const int h = margin + textH + margin + buttonH + margin;

  Answer answer;
  Fl_Window window(w, h, caption);
  answer.window = &window;
  new MessageText(margin, margin, w - 2 * margin, textH, text, size);  // owned by the window

  // The callbacks keep pointers into this array and to answer; both stay valid because the wait
  // loop runs inside this function.
  ButtonAnswer answers[3];
  int x = w - margin - buttonsW;
  for (int b = 0; b < set.count; ++b) {
    const ButtonSpec& spec = set.buttons[b];
    // Owned by the window, as the text is.
    Fl_Button* button = b == 0 ? new Fl_Return_Button(x, h - margin - buttonH, buttonW, buttonH)
                               : new Fl_Button(x, h - margin - buttonH, buttonW, buttonH);
    button->copy_label(spec.label);
    button->labelsize(size);
    answers[b] = {&answer, spec.id};
    button->callback(OnButton, &answers[b]);
    x += buttonW + margin / 2;
  }
  // Widgets made since the window's constructor were added to it automatically; this ends that.
  window.end();

  CloseAnswer close{&answer, set.closeId};
  window.callback(OnClose, &close);
  window.set_modal();
  window.position((Fl::w() - w) / 2, (Fl::h() - h) / 2);
  window.show();
  while (window.shown()) Fl::wait();
  // A window hidden without an answer counts as the first button, as in PrintInstead.
  return answer.id != 0 ? answer.id : set.buttons[0].id;
}

}  // namespace

int MessageBox(HWND, LPCSTR text, LPCSTR caption, UINT style) {
  if (text == nullptr) text = "";
  if (caption == nullptr) caption = "Error";
  const char* name = std::getenv("DISPLAY");
  // An unset or empty DISPLAY skips the connection attempt; a failed attempt also leaves null, and
  // both end in PrintInstead.
  Display* display = (name != nullptr && name[0] != '\0') ? XOpenDisplay(name) : nullptr;
  if (display == nullptr) return PrintInstead(text, caption, style);
  return ShowWithFltk(display, text, caption, style);
}
