/*
 * Plays the user's side from queues filled beforehand and keeps a record of what the program did.
 * One call of WaitForEvents plays at most one step: an open message box takes its answer from
 * answers_, otherwise the front of actions_ runs, and false means that nothing was left to play.
 * The dialog steps look up the open dialog when they run, not when they are queued, so a script
 * can be written before its dialogs exist. Drawing, window changes, file choices, help and session
 * calls are appended to the public vectors, for reading afterwards.
 */
#include "platform/window/scripted_user.h"

#include <cstring>
#include <utility>

#include "platform/win/dialogs.h"
#include "platform/window/message_box_rules.h"

namespace wincore {

namespace {

// Appends to the vector it was given by reference, so a painter must not outlive the ScriptedUser
// that made it.
class RecordingPainter : public Painter {
 public:
  RecordingPainter(HWND window, std::vector<PaintCall>& calls) : window_(window), calls_(calls) {}
  void FillRect(const RECT& rect, DWORD color) override {
    calls_.push_back({window_, "fill", rect, "", 0, 0, color});
  }
  void FrameRect(const RECT& rect, DWORD color) override {
    calls_.push_back({window_, "frame", rect, "", 0, 0, color});
  }
  // The text need not be terminated, but count must be its real length: a negative one has no
  // special meaning here, as it has in TextWidth.
  void Text(int x, int y, const char* text, int count, DWORD color, const RECT* clip) override {
    calls_.push_back(
        {window_, "text", clip ? *clip : RECT{}, std::string(text, count), x, y, color});
  }
  void Pixels(int x, int y, int width, int height, const std::uint32_t*, int) override {
    calls_.push_back({window_, "pixels", RECT{x, y, x + width, y + height}, "", x, y, 0});
  }

 private:
  HWND window_;
  std::vector<PaintCall>& calls_;
};

// With no dialog open the step is used up without effect; the script goes on with the next one.
void InOpenDialog(const std::function<void(HWND)>& action) {
  HWND dialog = ScriptedUser::OpenDialog();
  if (dialog != 0) action(dialog);
}

}  // namespace

DialogKey Pressed(Key key, bool shift) {
  DialogKey press;
  press.key = key;
  press.shift = shift;
  return press;
}

DialogKey AltLetter(char letter) {
  DialogKey press = LetterKey(letter);
  press.alt = true;
  return press;
}

DialogKey LetterKey(char letter) {
  DialogKey press;
  press.key = Key::Letter;
  press.letter = letter;
  return press;
}

HWND ScriptedUser::OpenDialog() {
  // A modal dialog or box waits for the user; a modeless one (the InfoBar strip) only when no
  // modal one is open.
  HWND open = 0;
  std::pair<bool, std::uint64_t> last{false, 0};
  for (HWND window : AllWindows()) {
    const WindowRecord* r = FindWindowRecord(window);
    // Pairs compare by their first member first: a modal dialog with stamp 5, {true, 5}, beats a
    // modeless one with stamp 9, {false, 9}.
    std::pair<bool, std::uint64_t> rank{r->modal, r->shown};
    if (IsDialogWindow(window) && IsWindowVisible(window) && rank >= last) {
      open = window;
      last = rank;
    }
  }
  return open;
}

void ScriptedUser::AnswerNextMessageBox(int answer) {
  // An answer the box has no button for is left unanswered: the box then counts as waiting.
  answers_.push_back([answer](HWND box) {
    if (HWND button = GetDlgItem(box, answer)) UserClicks(button);
  });
}

void ScriptedUser::AnswerNextMessageBoxWithKeys(std::vector<DialogKey> keys) {
  answers_.push_back([keys = std::move(keys)](HWND box) {
    for (const DialogKey& key : keys) {
      // A key may have ended the box; the keys after it are then dropped.
      if (!IsWindow(box)) break;
      UserPressesKey(box, key);
    }
  });
}

void ScriptedUser::ThenPress(DialogKey key) {
  Then([key] { InOpenDialog([&](HWND d) { UserPressesKey(d, key); }); });
}

void ScriptedUser::ThenPressKeys(const std::vector<DialogKey>& keys) {
  // One action for one key, so the program gets to run between two keys, and each goes to the
  // dialog open by then.
  for (const DialogKey& key : keys) ThenPress(key);
}

void ScriptedUser::ThenPressMenuKeys(HWND bar, const std::vector<DialogKey>& keys) {
  for (const DialogKey& key : keys) Then([bar, key] { UserPressesMenuKey(bar, key); });
}

void ScriptedUser::ThenType(int controlId, const std::string& text) {
  Then([=] { InOpenDialog([&](HWND d) { UserEditsText(GetDlgItem(d, controlId), text); }); });
}
void ScriptedUser::ThenClick(int controlId) {
  Then([=] { InOpenDialog([&](HWND d) { UserClicks(GetDlgItem(d, controlId)); }); });
}
void ScriptedUser::ThenSelect(int controlId, int index) {
  Then([=] { InOpenDialog([&](HWND d) { UserSelects(GetDlgItem(d, controlId), index); }); });
}
void ScriptedUser::ThenFocus(int controlId) {
  Then([=] { InOpenDialog([&](HWND d) { UserFocuses(GetDlgItem(d, controlId)); }); });
}
void ScriptedUser::ThenPressReturn() {
  Then([] { InOpenDialog(UserPressesReturn); });
}
void ScriptedUser::ThenPressEscape() {
  Then([] { InOpenDialog(UserPressesEscape); });
}
void ScriptedUser::ThenInDialog(std::function<void(HWND dialog)> action) {
  Then([action = std::move(action)] { InOpenDialog(action); });
}

void ScriptedUser::DialogBaseUnits(int& width, int& height) {
  width = charWidth;
  height = textHeight;
}

void ScriptedUser::PaintNow(HWND window) {
  SendMessage(window, WM_PAINT, 0, 0);
}

std::unique_ptr<Painter> ScriptedUser::PainterFor(HWND window, bool) {
  return std::make_unique<RecordingPainter>(window, paintCalls);
}

bool ScriptedUser::ChooseFile(HWND, const std::vector<std::pair<std::string, std::string>>& filters,
                              int filterIndex, std::string& dosPath) {
  fileChoices.push_back({filters, filterIndex});
  dosPath.clear();
  // No answer left and a scripted "" both come back as a cancelled choice, but the "" uses up its
  // place in the queue.
  if (files_.empty()) return false;
  dosPath = files_.front();
  files_.pop_front();
  return !dosPath.empty();
}

ScriptedUser::ScriptedUser() {
  SetBackend(this);
}

ScriptedUser::~ScriptedUser() {
  // A ScriptedUser made later may have taken the place; it must stay installed when this one goes.
  if (CurrentBackend() == this) SetBackend(nullptr);
}

void ScriptedUser::ThenChooseCommand(HWND window, UINT id) {
  // Posted, not sent: the command waits in the queue until the program fetches it, after this step
  // has returned.
  Then([window, id] { PostMessage(window, WM_COMMAND, WPARAM(id), 0); });
}

void ScriptedUser::ThenHoldKey(int virtualKey, bool down) {
  Then([virtualKey, down] { SetKeyDown(virtualKey, down); });
}

void ScriptedUser::WindowChanged(HWND window, Change change) {
  changes.emplace_back(window, change);
}

void ScriptedUser::WindowDestroyed(HWND) {}

bool ScriptedUser::AnswerBox(HWND box) {
  const WindowRecord* r = FindWindowRecord(box);
  if (r == nullptr || !r->messageBox) return false;
  char caption[256];
  GetWindowText(box, caption, sizeof caption);
  auto pressFirst = [box, style = r->boxStyle] {
    if (HWND first = GetDlgItem(box, FirstButtonOf(style))) UserClicks(first);
  };
  // The same stamp a second time means the box is still open although its answer has run. Pressing
  // the first button keeps the program from waiting on it for good.
  if (answeredBox_ == r->created) {
    // Its answer did not end it.
    dialogsLeftWaiting.push_back(caption);
    pressFirst();
    return true;
  }
  // Noted before the answer runs, since the answer may destroy the box, and its record with it.
  answeredBox_ = r->created;
  messageBoxes.push_back({r->boxOwner, r->boxText, caption, r->boxStyle});
  if (answers_.empty()) {
    unscriptedBoxes.push_back(r->boxText);
    pressFirst();
    return true;
  }
  auto answer = std::move(answers_.front());
  answers_.pop_front();
  answer(box);
  return true;
}

bool ScriptedUser::WaitForEvents(int) {
  if (AnswerBox(OpenDialog())) return true;
  if (actions_.empty()) {
    if (HWND dialog = OpenDialog(); dialog != 0 && FindWindowRecord(dialog)->modal) {
      char caption[256];
      GetWindowText(dialog, caption, sizeof caption);
      dialogsLeftWaiting.push_back(caption);
    }
    return false;
  }
  // Taken off the queue before it runs: an action that opens a modal dialog leads back into
  // WaitForEvents, which must find the next action at the front.
  auto action = std::move(actions_.front());
  actions_.pop_front();
  action();
  return true;
}

int ScriptedUser::TextWidth(HGDIOBJ, const char* text, int count) {
  // A negative count stands for a terminated string: "Open" with -1 is 4 characters, 32 wide at
  // the default charWidth of 8.
  int length = count < 0 ? int(std::strlen(text)) : count;
  return length * charWidth;
}

int ScriptedUser::TextHeight(HGDIOBJ) {
  return textHeight;
}

int ScriptedUser::SystemMetric(int index) {
  switch (index) {
    case SM_CXSCREEN:
      return screenWidth;
    case SM_CYSCREEN:
      return screenHeight;
    case SM_CYMENU:
      return menuHeight;
    default:
      return 0;
  }
}

BOOL ScriptedUser::EndSession(DWORD returnCode) {
  endSessionCodes.push_back(returnCode);
  return endSessionResult;
}

BOOL ScriptedUser::ShowHelp(HWND, const char* helpFile, UINT command, DWORD data) {
  helpRequests.push_back({helpFile, command, data});
  return TRUE;
}

}  // namespace wincore
