/*
 * Lays out a modal FLTK window by hand, every size a multiple of the bar's font size, and turns
 * the caller's event loop until the window is hidden. The text is wrapped and measured first,
 * because the window's width and height follow from it. The callbacks share one DialogState on the
 * stack: they record an ID there and hide the window, which ends the loop and lets that ID be
 * returned.
 */
#include "platform/view/message_dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/desktop/bar_monitor.h"
#include "platform/desktop/dialog_mapping.h"
#include "platform/desktop/x11_window_manager.h"
#include "platform/view/display_font.h"
#include "platform/view/label_text.h"
#include "platform/win/user.h"
#include "platform/window/message_box_rules.h"

namespace {

struct IconLook {
  const char* mark;
  Fl_Color color;
};

IconLook IconFor(UINT style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
      return {"X", FL_RED};
    case MB_ICONQUESTION:
      return {"?", FL_BLUE};
    case MB_ICONEXCLAMATION:
      return {"!", FL_DARK_YELLOW};
    case MB_ICONASTERISK:
      return {"i", FL_BLUE};
    default:
      // A null mark means no icon: the layout then gives it no column and no minimum height.
      return {nullptr, FL_BLACK};
  }
}

struct DialogState {
  Fl_Window* window = nullptr;
  int answer = 0;
  // 0 when the style offers no answer for closing; Close then ignores the request.
  int closeAnswer = 0;
};

struct ButtonData {
  DialogState* state;
  int id;
};

void Press(Fl_Widget*, void* data) {
  auto* button = static_cast<ButtonData*>(data);
  button->state->answer = button->id;
  button->state->window->hide();
}

// Replaces the window's default callback, which would hide it. With no close answer the window
// stays up and only a button can end the loop.
void Close(Fl_Widget*, void* data) {
  auto* state = static_cast<DialogState*>(data);
  if (state->closeAnswer == 0) return;
  state->answer = state->closeAnswer;
  state->window->hide();
}

}  // namespace

int RunMessageDialog(const char* text, const char* caption, UINT style, void (*waitOnce)(),
                     unsigned long ownerXid) {
  const int margin = BarFontSize();
  const int iconSize = BarFontSize() * 3;
  IconLook icon = IconFor(style);
  std::vector<wincore::BoxButton> choices = wincore::MessageBoxButtons(style);

  // The text in lines of at most half the screen, long words cut, so the box stays on the
  // screen and grows in height instead. A box has no mnemonics: its '&' shows as written. The
  // screen is the bar's monitor, as for the dialogs.
  MonitorBox monitor = BarMonitor();
  int sx = monitor.x, sy = monitor.y, sw = monitor.width, sh = monitor.height;
  const Fl_Font textFont = BarFont();
  // fl_width and fl_measure use the current font, so it is set before any line is measured.
  fl_font(textFont, BarFontSize());
  auto measure = [](const std::string& line) { return int(fl_width(line.c_str())); };
  std::string label;
  int textW = 0;
  for (const std::string& line : wincore::WrapText(text != nullptr ? text : "", sw / 2, measure)) {
    label += (label.empty() ? "" : "\n") + line;
    textW = std::max(textW, measure(line));
  }
  label = SymbolFreeLabel(label.c_str());
  int textH = 0;
  fl_measure(label.c_str(), textW, textH, 0);
  textW = std::max(textW + 2, BarFontSize() * 12);
  textH = std::max(textH, icon.mark ? iconSize : 0);
  fl_font(BarFont(), BarFontSize());
  int captionW = int(fl_width(caption != nullptr ? caption : "")) + BarFontSize() * 6;
  int buttonW = BarFontSize() * 6, buttonH = BarFontSize() * 2;
  // One gap fewer than buttons: at font size 16 a button is 96 wide and a gap 16, so three take 3
  // * 112 - 16 = 320.
  int buttonsW = int(choices.size()) * (buttonW + margin) - margin;
  int textX = margin + (icon.mark ? iconSize + margin : 0);
  int width = std::max({textX + textW + margin, buttonsW + 2 * margin, captionW});
  // The caption is not wrapped and could ask for more than the screen, so the width is capped, but
  // never below what the button row needs.
  width = std::min(width, std::max(sw - 2 * margin, buttonsW + 2 * margin));
  int height = margin + textH + margin + buttonH + margin;

  DialogState state;
  state.closeAnswer = wincore::CloseAnswerOf(style);
  // The constructor makes this the current group: widgets created up to end() become its children
  // and are deleted with it.
  Fl_Window window(width, height);
  window.copy_label(caption != nullptr ? caption : "");
  state.window = &window;
  if (icon.mark != nullptr) {
    auto* mark = new Fl_Box(FL_ROUND_UP_BOX, margin, margin, iconSize, iconSize, icon.mark);
    mark->labelfont(FL_TIMES_BOLD);
    mark->labelsize(iconSize * 3 / 4);
    mark->labelcolor(icon.color);
    mark->color(FL_WHITE);
  }
  auto* message = new Fl_Box(textX, margin, textW, textH);
  message->copy_label(label.c_str());
  message->labelfont(textFont);
  message->labelsize(BarFontSize());
  message->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE);

  // Sized in full beforehand, since each button keeps a pointer to its element and growth would
  // move them.
  std::vector<ButtonData> data(choices.size());
  int x = (width - buttonsW) / 2;
  for (std::size_t k = 0; k < choices.size(); ++k) {
    int y = height - margin - buttonH;
    // The first choice is the one that Enter presses.
    Fl_Button* button = k == 0 ? new Fl_Return_Button(x, y, buttonW, buttonH)
                               : new Fl_Button(x, y, buttonW, buttonH);
    button->label(choices[k].label);
    button->labelsize(BarFontSize());
    data[k] = ButtonData{&state, choices[k].id};
    button->callback(Press, &data[k]);
    x += buttonW + margin;
  }
  window.end();
  window.callback(Close, &state);
  window.set_modal();
  // Centred on the primary screen, where the boxes of the original appear.
  window.position(sx + (sw - width) / 2, sy + (sh - height) / 2);

  ShowAsDialog(window, Window(ownerXid));
  while (window.shown()) waitOnce();
  // If the window was hidden without an answer, the first button's ID stands in, so there must be
  // at least one choice.
  return state.answer != 0 ? state.answer : choices.front().id;
}
