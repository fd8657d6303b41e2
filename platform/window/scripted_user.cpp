#include "platform/window/scripted_user.h"

#include <cstring>

namespace wincore {

namespace {

int FirstButton(UINT style) {
  switch (style & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDYES;
    case MB_RETRYCANCEL:
      return IDRETRY;
    case MB_ABORTRETRYIGNORE:
      return IDABORT;
    default:
      return IDOK;
  }
}

}  // namespace

ScriptedUser::ScriptedUser() {
  SetBackend(this);
}

ScriptedUser::~ScriptedUser() {
  if (CurrentBackend() == this) SetBackend(nullptr);
}

void ScriptedUser::ThenChooseCommand(HWND window, UINT id) {
  Then([window, id] { PostMessage(window, WM_COMMAND, WPARAM(id), 0); });
}

void ScriptedUser::ThenHoldKey(int virtualKey, bool down) {
  Then([virtualKey, down] { SetKeyDown(virtualKey, down); });
}

void ScriptedUser::WindowChanged(HWND window, Change change) {
  changes.emplace_back(window, change);
}

void ScriptedUser::WindowDestroyed(HWND) {}

bool ScriptedUser::WaitForEvents(int) {
  if (actions_.empty()) return false;
  auto action = std::move(actions_.front());
  actions_.pop_front();
  action();
  return true;
}

int ScriptedUser::RunMessageBox(HWND owner, const char* text, const char* caption, UINT style) {
  messageBoxes.push_back({owner, text, caption, style});
  if (answers_.empty()) return FirstButton(style);
  int answer = answers_.front();
  answers_.pop_front();
  return answer;
}

int ScriptedUser::TextWidth(HGDIOBJ, const char* text, int count) {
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
