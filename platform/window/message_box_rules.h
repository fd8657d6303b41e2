// What a message box offers and answers, by its MB_ style, and how its text is broken into
// lines: the rules every box follows, on the window core and without it (kvconv's box).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win/user.h"

namespace wincore {

struct BoxButton {
  const char* label;  // '&' marks the mnemonic
  int id;
};

// The buttons of a box, left to right; the first is the default one and has the focus.
std::vector<BoxButton> MessageBoxButtons(UINT style);
// The answer of a box nobody can see, and of Return on a box as it opens: its first button.
int FirstButtonOf(UINT style);
// What Escape and the close box answer; 0 where only a button can answer the box.
int CloseAnswerOf(UINT style);
// The box's mark for its MB_ICON style ("X", "?", "!", "i"); 0 for none.
char IconMarkOf(UINT style);

// The text in lines no wider than width as measure gives it: broken at blanks, and inside a
// word that is wider than a line on its own (a long path); line feeds in the text are kept.
std::vector<std::string> WrapText(const std::string& text, int width,
                                  const std::function<int(const std::string&)>& measure);

}  // namespace wincore
