#include "platform/view/shaped_label.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <string>

#include "platform/view/shaped_text.h"

// FLTK's own drawing of its usual label type, and whether a label's '&' underlines (1); FLTK
// declares them only for its own sources.
void fl_normal_label(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align);
void fl_normal_measure(const Fl_Label* label, int& w, int& h);
extern char fl_draw_shortcut;

namespace {

// The text as shown (each mark gone, "&&" one '&') and where the underlined character starts in
// it (the last mark's, as FLTK takes it); false for a text FLTK lays out in ways this drawing
// does not follow (symbols, tabs and other control characters), or with nothing underlined.
bool Unmarked(const char* text, bool symbols, std::string& shown, int& marked) {
  bool plain = true;
  marked = -1;
  for (const char* p = text; *p != '\0'; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c >= 0x80) plain = false;
    if ((c < ' ' && c != '\n') || c == 127) return false;
    if (c == '@' && symbols) {
      if (p[1] != '@') return false;
      ++p;
    } else if (c == '&' && p[1] != '\0') {
      if (p[1] == '&') {
        ++p;
      } else {
        marked = int(shown.size());
        continue;
      }
    }
    shown += *p;
  }
  return !plain && marked >= 0;
}

// Draws the text with its underline where the line shows the character; false (nothing drawn)
// for a text FLTK's own drawing shows right. The current font and colour draw it.
bool DrawShaped(const char* text, bool symbols, int x, int y, int w, int h, Fl_Align align) {
  std::string shown;
  int marked = -1;
  if (fl_draw_shortcut != 1 || text == nullptr || (align & FL_ALIGN_WRAP) != 0 ||
      !Unmarked(text, symbols, shown, marked)) {
    return false;
  }
  fl_draw_shortcut = 0;
  fl_draw(shown.c_str(), x, y, w, h, align, nullptr, 0);
  fl_draw_shortcut = 1;

  // The underline goes where FLTK's line layout put the line that holds the character.
  int lines = 1, line = 0;
  std::size_t start = 0;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    if (shown[k] != '\n') continue;
    ++lines;
    if (int(k) < marked) {
      ++line;
      start = k + 1;
    }
  }
  const std::size_t end = std::min(shown.find('\n', start), shown.size());
  const char* lineText = shown.c_str() + start;
  const int length = int(end - start);
  const int height = fl_height();
  int top = 0;
  if (align & FL_ALIGN_BOTTOM) {
    top = y + h - (lines - 1) * height;
  } else if (align & FL_ALIGN_TOP) {
    top = y + height;
  } else {
    top = y + (h - lines * height) / 2 + height;
  }
  const int baseline = top + line * height - fl_descent();
  const int width = int(fl_width(lineText, length) + 0.5);
  int left = x + (w - width) / 2;
  if (align & FL_ALIGN_LEFT) {
    left = x;
  } else if (align & FL_ALIGN_RIGHT) {
    left = x + w - width;
  }
  const textruns::Stretch under = LinePlacesOf(lineText, length).CharacterAt(marked - int(start));
  if (align & FL_ALIGN_CLIP) fl_push_clip(x, y, w, h);
  fl_draw("_", 1, left + under.left, baseline);
  if (align & FL_ALIGN_CLIP) fl_pop_clip();
  return true;
}

}  // namespace

void DrawMarkedLabel(const Fl_Label* label, int x, int y, int w, int h, Fl_Align align) {
  if (label->value != nullptr && label->image == nullptr) {
    fl_font(label->font, label->size);
    fl_color(label->color);
    if (DrawShaped(label->value, true, x, y, w, h, align)) return;
  }
  fl_normal_label(label, x, y, w, h, align);
}

void DrawMarkedText(const char* text, int x, int y, int w, int h, Fl_Align align) {
  const char drawShortcut = fl_draw_shortcut;
  fl_draw_shortcut = 1;
  if (!DrawShaped(text, false, x, y, w, h, align)) fl_draw(text, x, y, w, h, align, nullptr, 0);
  fl_draw_shortcut = drawShortcut;
}

void UseShapedLabels() {
  Fl::set_labeltype(FL_NORMAL_LABEL, DrawMarkedLabel, fl_normal_measure);
}
