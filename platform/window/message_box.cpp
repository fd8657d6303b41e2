// MessageBox on the window core: a dialog made of a text, an icon and the style's buttons, run by
// the same modal loop and dialog manager as the template dialogs.
#include <algorithm>

#include "platform/win/dialogs.h"
#include "platform/window/core_state.h"
#include "platform/window/message_box_rules.h"

using namespace wincore;

namespace {

constexpr int BoxTextId = -1;

int Measure(const std::string& text) {
  return DialogTextWidth(text);
}

BOOL MessageBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  int id = int(LOWORD(DWORD(wParam)));
  WindowRecord* r = FindWindowRecord(box);
  if (r == nullptr) return TRUE;
  // Escape and the close box arrive as IDCANCEL; a box without Cancel answers them its own way,
  // or not at all.
  if (id == IDCANCEL && GetDlgItem(box, IDCANCEL) == 0) {
    if (int answer = CloseAnswerOf(r->boxStyle)) EndDialog(box, answer);
    return TRUE;
  }
  if (id != BoxTextId && GetDlgItem(box, id) != 0) EndDialog(box, id);
  return TRUE;
}

HWND Child(HWND box, const char* className, const std::string& text, DWORD style, int x, int y,
           int w, int h, int id) {
  return CreateWindow(className, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, w, h, box,
                      HMENU(WORD(id)), 0, nullptr);
}

}  // namespace

namespace wincore {

// Lays the box out in pixels of the display's font: the text wraps at half the screen, so the
// box is never wider than the screen less its margins and grows in height instead.
HWND MakeMessageBox(HWND owner, const std::string& text, const std::string& caption, UINT style) {
  Backend* b = State().backend;
  int lineHeight = std::max(1, b->TextHeight(0));
  int screenWidth = b->SystemMetric(SM_CXSCREEN);
  int screenHeight = b->SystemMetric(SM_CYSCREEN);
  int margin = lineHeight;
  char mark = IconMarkOf(style);
  int iconSize = mark != 0 ? lineHeight * 2 : 0;
  std::vector<BoxButton> buttons = MessageBoxButtons(style);

  int widest = std::max(screenWidth / 2, lineHeight * 4);
  std::vector<std::string> lines = WrapText(text, widest, Measure);
  int textWidth = lineHeight * 6;
  std::string shown;
  for (const std::string& line : lines) {
    textWidth = std::max(textWidth, Measure(line) + 2);
    shown += (shown.empty() ? "" : "\n") + line;
  }
  int textHeight = std::max(int(lines.size()) * lineHeight, iconSize);
  int buttonWidth = lineHeight * 5, buttonHeight = lineHeight * 7 / 4;
  for (const BoxButton& button : buttons) {
    buttonWidth = std::max(buttonWidth, Measure(button.label) + lineHeight);
  }
  int count = int(buttons.size());
  int buttonsWidth = count * (buttonWidth + margin) - margin;
  int textX = margin + (iconSize > 0 ? iconSize + margin : 0);
  // Room for the caption beside the frame's buttons, as far as the screen allows.
  int captionWidth = Measure(caption) + lineHeight * 6;
  int width = std::max({textX + textWidth + margin, buttonsWidth + 2 * margin, captionWidth});
  width = std::min(width, std::max(screenWidth - 2 * margin, buttonsWidth + 2 * margin));
  int height = margin + textHeight + margin + buttonHeight + margin;

  HWND box = CreateWindow(DialogClassName, caption.c_str(), WS_POPUP | WS_CAPTION | DS_MODALFRAME,
                          (screenWidth - width) / 2, (screenHeight - height) / 2, width, height,
                          IsWindow(owner) ? owner : HWND(0), 0, 0, nullptr);
  if (box == 0) return 0;
  WindowRecord* r = FindWindowRecord(box);
  r->messageBox = true;
  r->boxOwner = owner;
  r->boxStyle = style;
  r->boxText = text;
  if (mark != 0) {
    Child(box, "STATIC", std::string(1, mark), StaticIcon, margin, margin, iconSize, iconSize,
          BoxTextId);
  }
  Child(box, "STATIC", shown, SS_LEFT | StaticNoPrefix, textX, margin, textWidth, textHeight,
        BoxTextId);
  int x = (width - buttonsWidth) / 2;
  int y = height - margin - buttonHeight;
  for (int k = 0; k < count; ++k) {
    DWORD kind = k == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    HWND button = Child(box, "BUTTON", buttons[k].label, WS_TABSTOP | kind, x, y, buttonWidth,
                        buttonHeight, buttons[k].id);
    if (k == 0) FindWindowRecord(box)->defaultButton = button;
    x += buttonWidth + margin;
  }
  r = FindWindowRecord(box);
  r->dialogProc = MessageBoxProc;
  SendMessage(box, WM_INITDIALOG, 0, 0);
  if (HWND first = FirstTabStop(box)) SetFocus(first);
  return box;
}

}  // namespace wincore

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
  if (State().backend == nullptr) return 0;
  HWND focusBefore = GetFocus();
  HWND box = MakeMessageBox(owner, text ? text : "", caption ? caption : "Error", style);
  if (box == 0) return 0;
  return RunModalLoop(box, owner, focusBefore);
}
