// A user without a display: answers message boxes from a script, runs scripted actions when
// the program waits for input, measures text in a fixed-width font, and records what it saw.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/window/core.h"

namespace wincore {

struct ShownMessageBox {
  HWND owner;
  std::string text;
  std::string caption;
  UINT style;
};

// One drawing call through a display context, in the window's client coordinates.
struct PaintCall {
  HWND window;
  std::string what;  // "fill", "frame", "text", "pixels"
  RECT rect;         // fill and frame; the text's clip; the pixels' place
  std::string text;
  int x, y;
  DWORD color;
};

struct FileChoice {
  std::vector<std::pair<std::string, std::string>> filters;
  int filterIndex;
};

struct HelpRequest {
  std::string file;
  UINT command;
  DWORD data;
};

// Keys for scripts.
DialogKey Pressed(Key key, bool shift = false);
DialogKey AltLetter(char letter);
DialogKey LetterKey(char letter);

class ScriptedUser : public Backend {
 public:
  // Installs itself as the core's backend; the destructor takes it out again.
  ScriptedUser();
  ~ScriptedUser() override;

  // The answer to the next message box: the button of that id is pressed. A box without an
  // answer is recorded in unscriptedBoxes and answered with its first button.
  void AnswerNextMessageBox(int answer);
  // The next message box is answered by keys, through the dialog manager as from the keyboard.
  void AnswerNextMessageBoxWithKeys(std::vector<DialogKey> keys);
  // The next message box is handed to the action, which answers it or not.
  void AnswerNextMessageBoxBy(std::function<void(HWND box)> action) {
    answers_.push_back(std::move(action));
  }
  // Runs when the program next waits for input.
  void Then(std::function<void()> action) { actions_.push_back(std::move(action)); }
  // Convenience actions.
  void ThenChooseCommand(HWND window, UINT id);
  void ThenHoldKey(int virtualKey, bool down);
  // Steps in the dialog open at that moment (the one shown last), by control id.
  void ThenType(int controlId, const std::string& text);
  void ThenClick(int controlId);
  void ThenSelect(int controlId, int index);
  void ThenFocus(int controlId);
  void ThenPressReturn();
  void ThenPressEscape();
  // A key in the open dialog, through the same entry as the real keyboard.
  void ThenPress(DialogKey key);
  void ThenPressKeys(const std::vector<DialogKey>& keys);
  // Keys on a window's menu bar and its open popups, through the same entry as the real keyboard.
  void ThenPressMenuKeys(HWND bar, const std::vector<DialogKey>& keys);
  // Runs a check, or anything else, on the open dialog.
  void ThenInDialog(std::function<void(HWND dialog)> action);
  // The answer of the next file browser: a DOS path, or "" for Cancel.
  void AnswerNextFileChooser(const std::string& dosPath) { files_.push_back(dosPath); }

  // The modal dialog or box shown last that is still visible, else the modeless one shown last;
  // 0 when none is.
  static HWND OpenDialog();
  // Captions of dialogs that waited for input when the script had none left (each then ends
  // as cancelled), and of boxes still open after their answer (each then ends with its first
  // button).
  std::vector<std::string> dialogsLeftWaiting;
  // Texts of the boxes that had no answer scripted.
  std::vector<std::string> unscriptedBoxes;
  std::vector<FileChoice> fileChoices;
  std::vector<PaintCall> paintCalls;

  std::vector<ShownMessageBox> messageBoxes;
  std::vector<DWORD> endSessionCodes;
  std::vector<HelpRequest> helpRequests;
  std::vector<std::pair<HWND, Change>> changes;
  BOOL endSessionResult = TRUE;

  int charWidth = 8;
  int textHeight = 16;
  int screenWidth = 640;
  int screenHeight = 480;
  int menuHeight = 18;

  void WindowChanged(HWND window, Change change) override;
  void WindowDestroyed(HWND window) override;
  bool WaitForEvents(int timeoutMs) override;
  int TextWidth(HGDIOBJ font, const char* text, int count) override;
  int TextHeight(HGDIOBJ font) override;
  int SystemMetric(int index) override;
  BOOL EndSession(DWORD returnCode) override;
  BOOL ShowHelp(HWND window, const char* helpFile, UINT command, DWORD data) override;
  void DialogBaseUnits(int& width, int& height) override;
  void PaintNow(HWND window) override;
  std::unique_ptr<Painter> PainterFor(HWND window, bool painting) override;
  bool ChooseFile(HWND owner, const std::vector<std::pair<std::string, std::string>>& filters,
                  int filterIndex, std::string& dosPath) override;

 private:
  std::deque<std::string> files_;
  // Answers a box waiting for input; false when it is not a box.
  bool AnswerBox(HWND box);
  std::deque<std::function<void(HWND box)>> answers_;
  std::uint64_t answeredBox_ = 0;  // the box the last answer went to, by its creation stamp
  std::deque<std::function<void()>> actions_;
};

}  // namespace wincore
